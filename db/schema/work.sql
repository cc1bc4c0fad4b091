-- Shared work tables of the year database. Each run of the screen that owns
-- one empties and refills it.

-- Scratch copy of sale and crate lines of several firms, in the sale-line
-- layout. Whole rows of sale and crate books are copied in with their ids, so
-- id is a plain column here: lines of two firms may carry the same id.
CREATE TABLE IF NOT EXISTS `temp_sale2` ENGINE=InnoDB DEFAULT CHARSET=latin1 AS SELECT * FROM `sale1` WHERE 1 = 0;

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
CREATE TABLE IF NOT EXISTS `crate_bal1` LIKE `crate_bal`;
