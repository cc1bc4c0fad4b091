-- Work tables of the bill-wise outstanding and the crate routines, one of each
-- per year database. A run empties and refills its table under a named lock
-- (database name + "." + table), so two users never mix their rows.

-- Bill-wise outstanding of one party: one row per bill date and firm (firm 0
-- for a day merged over all firms), amounts in rupees. Other builders copy
-- whole rows between this layout and their own, so the column order is fixed:
-- expiry, firm, amt, name, final, balance, gross_amt, days, id, advance, code,
-- mobile1, mobile2.
--   expiry     date of the row's bills, text dd/mm/yyyy
--   amt        amount of the bills with their charges; gross_amt before them
--   name       working mark while the payments are set against the bills
--   balance    unpaid part of the row; final its running total in date order
--   days       days from expiry to the as-on date
CREATE TABLE IF NOT EXISTS `dddd` (
  `expiry` VARCHAR(25) NOT NULL DEFAULT '',
  `firm` INT NOT NULL DEFAULT 0,
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `name` VARCHAR(50) NOT NULL DEFAULT '',
  `final` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `gross_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `days` INT NOT NULL DEFAULT 0,
  `id` INT(20) NOT NULL AUTO_INCREMENT,
  `advance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `code` VARCHAR(50) NOT NULL DEFAULT '',
  `mobile1` VARCHAR(12) NOT NULL DEFAULT '',
  `mobile2` VARCHAR(12) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Scratch copy of dddd for regrouping; after the bill-wise outstanding it
-- keeps the party's bills per date and firm before the as-on cut.
CREATE TABLE IF NOT EXISTS `dddd1` LIKE `dddd`;

-- Crates per packing of one party (name, count).
CREATE TABLE IF NOT EXISTS `acrate_bal` (
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `bag` DOUBLE(20,3) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The crate types matched by the crate ledger (name, count).
CREATE TABLE IF NOT EXISTS `caret_pack` (
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `bag` DOUBLE(20,3) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Open crate issues of one party: one row per issue date and crate type with
-- the crates of that issue not yet returned. The layout of caret_view, whose
-- rows are copied from here.
CREATE TABLE IF NOT EXISTS `caret_dddd` LIKE `caret_view`;

-- Crates per party and crate type: a copy of the packing row with the party's
-- counters. packing holds the packing's name, name and code the party's;
-- wt_per_bag crates issued, katt_per_bag crates received, balance issued less
-- received. id is the packing's id, so it is a plain column here.
CREATE TABLE IF NOT EXISTS `packing_caret` (
  `id` INT NOT NULL DEFAULT 0,
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `rate_type` INT NOT NULL DEFAULT 1,
  `wt_per_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `katt_per_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `brd_per_bag` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `crate` INT NOT NULL DEFAULT 0,
  `hname` VARCHAR(100) NOT NULL DEFAULT '',
  `opening` INT(10) NOT NULL DEFAULT 0,
  `comm` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `mtax` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `bardana` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `r_id` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `balance` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  KEY `packing_caret_name` (`name`),
  KEY `packing_caret_code` (`code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Last crate sale of each account up to the date of the last crate balance
-- rebuild (edition WQZ), as yyyy-mm-dd. Accounts without one have no row.
CREATE TABLE IF NOT EXISTS `crate_sale_date` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `sale_date` VARCHAR(10) NOT NULL DEFAULT '',
  KEY `crate_sale_date_code` (`code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
