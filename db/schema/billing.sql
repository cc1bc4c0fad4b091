-- Buyers' bills of one firm's sale lines ({n} is the firm number, as in firm.sql).
--
-- A bill is one of: a cash sale line on its own (client_code CASHSALE, sale_id
-- the line's id), every line of one buyer on the day (the buyer's code), or the
-- firm's own trading lines of one kind on the day (client_code SPECIAL, firm the
-- kind: PURSALE, COLD or LOAD). Date, code, sale_id and firm name a bill
-- exactly; sale_id is 0 and firm empty where they do not apply.

-- The bill list of a day: made again from the sale lines each time the day is
-- listed, rows of other days left as they are.
--   date        dd/mm/yyyy, as the sale lines hold it
--   amt         the bill's net amount (sum of the lines' net_amt)
--   tot_item    the bill's lines
--   name        the account's name (empty for a code without account)
--   billno      the number the bill shows: its lines' generated number, or the
--               number of its change row; 0 when the change has a text
--   new_billno  the change row's text (e.g. 12A), else empty
CREATE TABLE IF NOT EXISTS `b1_{n}` (
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `sale_id` BIGINT(20) NOT NULL DEFAULT 0,
  `tot_item` INT(10) NOT NULL DEFAULT 0,
  `firm` VARCHAR(10) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `billno` INT(10) NOT NULL DEFAULT 0,
  `new_billno` VARCHAR(10) NOT NULL DEFAULT '',
  UNIQUE KEY `b1_bill` (`date`, `client_code`, `sale_id`, `firm`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The bill numbers typed by hand: one row per bill, kept until the year's data
-- is cleared.
--   billno      the leading number of what was typed (0 when none)
--   new_billno  the text typed, kept only when it was typed on a day whose
--               bills were numbered already
CREATE TABLE IF NOT EXISTS `b2_{n}` (
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `sale_id` BIGINT(20) NOT NULL DEFAULT 0,
  `firm` VARCHAR(10) NOT NULL DEFAULT '',
  `billno` INT(10) NOT NULL DEFAULT 0,
  `new_billno` VARCHAR(10) NOT NULL DEFAULT '',
  UNIQUE KEY `b2_bill` (`date`, `client_code`, `sale_id`, `firm`),
  KEY `b2_billno` (`billno`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
