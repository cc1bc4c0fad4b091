-- Work tables of the balance routines, one each per year database and shared
-- by every user of it. A routine that empties and refills one holds the named
-- lock "<database>.<table>" meanwhile (core/balance_sql.h). Amounts keep five
-- places, as the sale lines do; an amount may be NULL (a sum over NULL values),
-- and a posting passes NULL over like 0. Codes are as wide as tbl_client.code.

-- One sum per account code (or per agent name) of the last posting step.
-- Column order: code, amt.
CREATE TABLE IF NOT EXISTS `bal_acc` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NULL DEFAULT NULL,
  KEY `bal_acc_code` (`code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Two-column scratch: an arrival number (or an account code or a marka, as
-- each user fills it) and an amount. After the purchase difference it holds
-- the difference per arrival. Column order: stk_no, amt.
CREATE TABLE IF NOT EXISTS `acc_chk1` (
  `stk_no` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NULL DEFAULT NULL,
  KEY `acc_chk1_stk_no` (`stk_no`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Sums per code of the postings of the trial balance and the charge heads.
-- A row inserted with 0 in id is numbered in the order of insertion.
-- Column order: client_code, amt, id.
CREATE TABLE IF NOT EXISTS `client_bal` (
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NULL DEFAULT NULL,
  `id` INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`),
  KEY `client_bal_client_code` (`client_code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Scratch copy of sale lines, in the sale-line layout, so whole rows copy
-- across. Rows come in with their ids, so id is a plain column here.
CREATE TABLE IF NOT EXISTS `temp_sale` ENGINE=InnoDB DEFAULT CHARSET=latin1 AS SELECT * FROM `sale1` WHERE 1 = 0;

-- One total per account and day, rounded to whole rupees in place. A row
-- inserted with 0 in id is numbered by the table.
-- Column order: client_code, date (text dd/mm/yyyy), net_amt, id.
CREATE TABLE IF NOT EXISTS `round_sale` (
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `net_amt` DECIMAL(20,5) NULL DEFAULT NULL,
  `id` INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`),
  KEY `round_sale_client_code` (`client_code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Latest date per account code (the last crate sale of the crate rebuild).
-- Column order: code, date.
CREATE TABLE IF NOT EXISTS `bal_date` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` DATE NULL DEFAULT NULL,
  KEY `bal_date_code` (`code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
