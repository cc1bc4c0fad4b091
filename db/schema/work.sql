-- Shared work tables of the year database. Each run of the screen that owns
-- one empties and refills it.

-- Scratch copy of sale and crate lines of several firms, in the sale-line
-- layout. Whole rows of sale and crate books are copied in with their ids, so
-- id is a plain column here: lines of two firms may carry the same id.
CREATE TABLE IF NOT EXISTS `temp_sale2` (
  `id` BIGINT(10) NOT NULL DEFAULT 0,
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `date_r` VARCHAR(50) NOT NULL DEFAULT '',
  `date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(50) NOT NULL DEFAULT '',
  `agent` VARCHAR(70) NOT NULL DEFAULT '',
  `lot_id` VARCHAR(100) NOT NULL DEFAULT '',
  `item_code` VARCHAR(20) NOT NULL DEFAULT '',
  `marka` VARCHAR(70) NOT NULL DEFAULT '',
  `fcode` VARCHAR(100) NOT NULL DEFAULT '',
  `pkg_code` VARCHAR(100) NOT NULL DEFAULT '',
  `bag` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `gwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `nwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `dwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `rate` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `rate2` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `tulai` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `loading` DECIMAL(15,3) NOT NULL DEFAULT 0,
  `mtax` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `comm` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `dal` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `bardana` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `other_chg` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `gross_amt` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `net_amt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `disc` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `net_amt_r` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `stk_no` BIGINT(20) NOT NULL DEFAULT 0,
  `stk_id` BIGINT(20) NOT NULL DEFAULT 0,
  `cash_code` VARCHAR(20) NOT NULL DEFAULT '',
  `cash_name` VARCHAR(40) NOT NULL DEFAULT '',
  `unique_code` VARCHAR(50) NOT NULL DEFAULT '',
  `sale_type` INT(1) NOT NULL DEFAULT 0,
  `load_cust` VARCHAR(20) NOT NULL DEFAULT '',
  `ag_code` VARCHAR(10) NOT NULL DEFAULT '',
  `pkg_cd` VARCHAR(10) NOT NULL DEFAULT '',
  `pursale_type` VARCHAR(10) NOT NULL DEFAULT '',
  `billno` INT(10) NOT NULL DEFAULT 0,
  `new_billno` VARCHAR(10) NOT NULL DEFAULT '',
  `user` VARCHAR(20) NOT NULL DEFAULT '',
  `time` VARCHAR(10) NOT NULL DEFAULT '',
  `user_date` VARCHAR(13) NOT NULL DEFAULT '',
  `sub_name` VARCHAR(100) NOT NULL DEFAULT '',
  `link` INT(1) NOT NULL DEFAULT 0,
  `user_charge` DOUBLE(20,3) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- All-balance crate report: one row per source, party and crate type.
-- Rows are inserted by position, so the column order is fixed:
-- code, pkg_code, rec, issue, sale, name.
CREATE TABLE IF NOT EXISTS `crate_bal` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `pkg_code` VARCHAR(100) NOT NULL DEFAULT '',
  `rec` DOUBLE NOT NULL DEFAULT 0,
  `issue` DOUBLE NOT NULL DEFAULT 0,
  `sale` DOUBLE NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Same columns, summed per party and crate type, with the party name.
CREATE TABLE IF NOT EXISTS `crate_bal1` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `pkg_code` VARCHAR(100) NOT NULL DEFAULT '',
  `rec` DOUBLE NOT NULL DEFAULT 0,
  `issue` DOUBLE NOT NULL DEFAULT 0,
  `sale` DOUBLE NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
