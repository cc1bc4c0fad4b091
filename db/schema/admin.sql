-- Tables that the settings screen's upgrade commands create in an older year
-- database; a new database has them from the start.

-- Rounding figures per account, emptied and refilled by the sale summary.
CREATE TABLE IF NOT EXISTS `temp_round` (
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `net` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `rnd` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `rnd_amt` DECIMAL(20,3) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Scratch sums grouped by one key (sub_code) for the balance and arrival rebuilds.
CREATE TABLE IF NOT EXISTS `bal_stk` (
  `sub_code` VARCHAR(20) NOT NULL DEFAULT '',
  `amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bag` INT(10) NOT NULL DEFAULT 0,
  `wt` INT(10) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Balances of sub-parties (the sub-party ledger).
CREATE TABLE IF NOT EXISTS `sub_led` (
  `code` VARCHAR(25) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `credit` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `debit` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `balance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `link` INT(1) NOT NULL DEFAULT 0,
  `LINK_CODE` VARCHAR(50) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Payments to sub-parties entered with the vouchers, per firm.
--   vno, vtype  the voucher (number and type) that pays the share
--   old_voc     the numbers of earlier vouchers merged into it, old_amt their amount
CREATE TABLE IF NOT EXISTS `sub_pmt{n}` (
  `vno` INT(10) NOT NULL DEFAULT 0,
  `vno1` INT(10) NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `sub_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `dramt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cramt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `fcode` VARCHAR(50) NOT NULL DEFAULT '',
  `fname` VARCHAR(100) NOT NULL DEFAULT '',
  `id` INT(10) NOT NULL AUTO_INCREMENT,
  `vtype` VARCHAR(10) NOT NULL DEFAULT '',
  `old_voc` VARCHAR(255) NOT NULL DEFAULT '',
  `old_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `sub_pmt_voucher` (`vno`, `vtype`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Bank details of parties (the party edit screen).
CREATE TABLE IF NOT EXISTS `client_bank` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `bank` VARCHAR(100) NOT NULL DEFAULT '',
  `branch` VARCHAR(100) NOT NULL DEFAULT '',
  `ifsc` VARCHAR(100) NOT NULL DEFAULT '',
  `party` VARCHAR(100) NOT NULL DEFAULT '',
  `short` VARCHAR(100) NOT NULL DEFAULT '',
  `remark` VARCHAR(100) NOT NULL DEFAULT '',
  `accno` VARCHAR(100) NOT NULL DEFAULT '',
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- SMS queues and their archives; an archive has exactly its queue's columns in the
-- same order, so a queue is archived by a column-by-column copy.
CREATE TABLE IF NOT EXISTS `sms` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `mobile` VARCHAR(10) NOT NULL DEFAULT '',
  `message` VARCHAR(250) NOT NULL DEFAULT '',
  `status` INT(1) NOT NULL DEFAULT 0,
  `client_name` VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `sms_log` (
  `id` BIGINT NOT NULL DEFAULT 0,
  `mobile` VARCHAR(10) NOT NULL DEFAULT '',
  `message` VARCHAR(250) NOT NULL DEFAULT '',
  `status` INT(1) NOT NULL DEFAULT 0,
  `client_name` VARCHAR(250) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `group_sms` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `mobile` VARCHAR(10) NOT NULL DEFAULT '',
  `message` VARCHAR(250) NOT NULL DEFAULT '',
  `status` INT(1) NOT NULL DEFAULT 0,
  `client_name` VARCHAR(250) NOT NULL DEFAULT '',
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `group_sms_log` LIKE `group_sms`;

CREATE TABLE IF NOT EXISTS `farmer_sms` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `mobile` VARCHAR(10) NOT NULL DEFAULT '',
  `message` VARCHAR(250) NOT NULL DEFAULT '',
  `status` INT(1) NOT NULL DEFAULT 0,
  `client_name` VARCHAR(250) NOT NULL DEFAULT '',
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `truck_no` VARCHAR(20) NOT NULL DEFAULT '',
  `stk_no` VARCHAR(20) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `bags` VARCHAR(10) NOT NULL DEFAULT '',
  `item` VARCHAR(50) NOT NULL DEFAULT '',
  `detail` VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `farmer_sms_log` LIKE `farmer_sms`;

-- Labour register rows of the general reports.
CREATE TABLE IF NOT EXISTS `lbr_data` (
  `stk_no` INT(10) NOT NULL DEFAULT 0,
  `pkg_code` VARCHAR(50) NOT NULL DEFAULT '',
  `qty` INT(10) NOT NULL DEFAULT 0,
  `t_no` VARCHAR(15) NOT NULL DEFAULT '',
  `arr_date` VARCHAR(10) NOT NULL DEFAULT '',
  `sale_date` VARCHAR(10) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The purchase table of firm 4, in the sale-line layout.
CREATE TABLE IF NOT EXISTS `pur4` (
  `id` BIGINT(10) NOT NULL AUTO_INCREMENT,
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `date_r` VARCHAR(50) NOT NULL DEFAULT '',
  `date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `client_code` VARCHAR(10) NOT NULL DEFAULT '',
  `name` VARCHAR(50) NOT NULL DEFAULT '',
  `agent` VARCHAR(20) NOT NULL DEFAULT '',
  `lot_id` VARCHAR(100) NOT NULL DEFAULT '',
  `item_code` VARCHAR(20) NOT NULL DEFAULT '',
  `marka` VARCHAR(20) NOT NULL DEFAULT '',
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
  `user_charge` DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- A list of area names; its numbers start at 73.
CREATE TABLE IF NOT EXISTS `area` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=73 DEFAULT CHARSET=latin1;
