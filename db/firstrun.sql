-- First-run data of a new year database: rate parameters, the settings row,
-- the report captions and one active firm. The administrator's account is added
-- by the program itself, with a random password.
INSERT INTO `parameter` (`code`, `field_name`, `field_value`, `eff_date`) VALUES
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
INSERT INTO `setup` (`code`, `multi_farmer`, `lotno`, `total_firm`, `entry_Style`, `round_paise`, `firm_code`, `lab_chg`, `tulai_chg`) VALUES
  (0, '0', '0', '1', 4, '0.50', '', '0', '0');
INSERT INTO `rep_name` (`sno`, `name`) VALUES
  (1, 'Detail Report'), (2, 'Summary'), (3, 'Cash/Credit'), (4, ' Sartau'), (5, 'Desawar '),
  (6, 'Mandi Tax '), (7, 'Customers'), (8, 'Complete Arrivals'), (9, 'Udhar Collection');
INSERT INTO `company` (`code`, `name`, `address1`, `address2`, `address3`, `cont_type`, `priority`, `active`, `catg`, `allow`) VALUES
  ('COMP1', 'My Firm', 'Shop No. 1, New Mandi', '', '', -1, 0, 1, 1, '0');
