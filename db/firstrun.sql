-- First-run data of a new year database: rate parameters, the settings row, the
-- report captions and one active firm (the account groups, the states and the
-- fixed accounts follow in firstrun_masters.sql). The administrator's account is
-- added by the program itself, with a random password.
--
-- Every step adds only what is missing, by its key, and changes no row that is
-- there: running the script again on a database in use adds nothing and leaves
-- what the office edited as it is. The rows of a step are listed in a temporary
-- table first, so each list reads as plain values.

-- Rate parameters, by code.
CREATE TEMPORARY TABLE `first_parameter` LIKE `parameter`;
INSERT INTO `first_parameter` (`code`, `field_name`, `field_value`, `eff_date`) VALUES
  ('STAX', 'Service Tax', '0', ''),
  ('MTAX', 'Mandi Tax %', '1', ''),
  ('COMM', 'Commission %', '6', ''),
  ('USER', 'User Charge', '0', ''),
  ('ORDER', 'Order %', '0', ''),
  ('LBRU', 'Labour Unloading', '0', ''),
  ('LBRL', 'Labour per Bag', '5', ''),
  ('LBRT', 'Tulai per Bag', '1', ''),
  ('DAL', 'Dalali %', '1', ''),
  ('INT', 'Interest % a Year', '18', '');
INSERT INTO `parameter` (`code`, `field_name`, `field_value`, `eff_date`)
  SELECT f.`code`, f.`field_name`, f.`field_value`, f.`eff_date` FROM `first_parameter` f
  WHERE NOT EXISTS (SELECT 1 FROM `parameter` p WHERE UPPER(TRIM(p.`code`)) = f.`code`)
  ORDER BY f.`id`;
DROP TEMPORARY TABLE `first_parameter`;

-- The single settings row.
INSERT INTO `setup` (`code`, `multi_farmer`, `lotno`, `total_firm`, `entry_Style`, `round_paise`, `firm_code`, `lab_chg`, `tulai_chg`)
  SELECT 0, '0', '0', '1', 4, '0.50', '', '0', '0' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM `setup`);

-- Captions of the general reports, by number.
CREATE TEMPORARY TABLE `first_rep_name` LIKE `rep_name`;
INSERT INTO `first_rep_name` (`sno`, `name`) VALUES
  (1, 'Detail Report'), (2, 'Summary'), (3, 'Cash/Credit'), (4, ' Sartau'), (5, 'Desawar '),
  (6, 'Mandi Tax '), (7, 'Customers'), (8, 'Complete Arrivals'), (9, 'Udhar Collection');
INSERT INTO `rep_name` (`sno`, `name`)
  SELECT f.`sno`, f.`name` FROM `first_rep_name` f
  WHERE NOT EXISTS (SELECT 1 FROM `rep_name` r WHERE r.`sno` = f.`sno`)
  ORDER BY f.`sno`;
DROP TEMPORARY TABLE `first_rep_name`;

-- One active firm, while the database has none at all (a renamed firm stays the one).
INSERT INTO `company` (`code`, `name`, `address1`, `address2`, `address3`, `cont_type`, `priority`, `active`, `catg`, `allow`)
  SELECT 'COMP1', 'My Firm', 'Shop No. 1, New Mandi', '', '', -1, 0, 1, 1, '0' FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM `company`);
