-- Per-firm tables. {n} stands for the firm number (1 to 10), written in
-- decimal digits right after the base name: sale1, careti10.
--
-- Sale-line layout: sale lines, transfers and the three crate books share one
-- column list in one order, so whole rows can be copied between them and into
-- the scratch table temp_sale2. Every column is NOT NULL, a column an insert
-- leaves out takes empty text or 0.
--   date        text dd/mm/yyyy, compared through str_to_date
--   date_r      sub-party code (NO-SUB for none), not a date
--   date_stamp  free text of the writer
--   fcode       sub-party name (NO SUB PARTY for none)
--   pkg_cd      packing name again in a 10 character column
--   stk_no      arrival number, or the voucher number in the crate books
--   stk_id      the id of the line's lot in stock2 for lines of the daily
--               sale entry; 0 for lines entered on the arrival screen, which
--               name their lot by its code in unique_code; 99 in the crate
--               books
--   trn_reason  why the bags left the lot: 0 returned or khot, 1 sent to
--               the cold store, 2 sold (loading book)
--   sale_type   0 commission arrival, 1 purchase arrival, 2 bill-number and
--               cold-store screens, 99 crate journal
--   bag         bags, or crates in the crate books
--   billno      the buyer's bill the sale line is on (0 until the day's bills
--               are numbered)
-- client_code, agent and marka carry the widened sizes on every firm.
--
-- One definition serves the books: {saleline} stands for sale (sale
-- lines), bikri (the farmer-facing copy of the sale lines), careto (crate openings: negative bag = crates returned in excess),
-- careti (crate issues; a crate journal's rows carry sale_type 99) and caretr
-- (crate receipts; cash_name holds the receipt number or the reason), load
-- (the loading book, where the cold-store screen keeps its movements) and
-- trans (bags returned from a lot or sent to the cold store).
-- user_charge is kept to three places.
CREATE TABLE IF NOT EXISTS `{saleline}{n}` (
  `id` BIGINT(10) NOT NULL AUTO_INCREMENT,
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
  `user_charge` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `trn_reason` INT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `{saleline}_stk_no` (`stk_no`),
  KEY `{saleline}_stk_id` (`stk_no`, `stk_id`),
  KEY `{saleline}_unique_code` (`unique_code`),
  KEY `{saleline}_client_code` (`client_code`),
  KEY `{saleline}_date` (`date`),
  KEY `{saleline}_billno` (`billno`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

