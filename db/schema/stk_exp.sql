-- Arrival expense summaries: one row per arrival with its header details, the
-- sums of its lots' expense heads, its gross sale from the sale lines, its net
-- sale and the date of its last sale. Derived figures only: the settings
-- screen's refills rebuild them from stock1/stock2 and the sale lines.
-- interest is the lots' interst; comm_ret stays 0; tot_Exp leaves out
-- comm_ret and agent_charge.
CREATE TABLE IF NOT EXISTS `stk_exp{n}` (
  `stk_no` INT(10) NOT NULL DEFAULT 0,
  `party` VARCHAR(180) NOT NULL DEFAULT '',
  `truck_no` VARCHAR(180) NOT NULL DEFAULT '',
  `date` VARCHAR(12) NOT NULL DEFAULT '',
  `date_comp` VARCHAR(12) NOT NULL DEFAULT '',
  `item` VARCHAR(80) NOT NULL DEFAULT '',
  `gross_sale` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `tot_Exp` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `net_sale` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `no_sub_party` INT(3) NOT NULL DEFAULT 0,
  `stk_comp` INT(1) NOT NULL DEFAULT 0,
  `pur_flag` INT(1) NOT NULL DEFAULT 0,
  `total_bags` INT(1) NOT NULL DEFAULT 0,
  `bags_sold` INT(1) NOT NULL DEFAULT 0,
  `bikri_gross` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `lock` INT(1) NOT NULL DEFAULT 0,
  `majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `post` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `sutli` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bank_exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `transport` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `misc` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `advance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_bhada` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_truck_load` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_truck_unload` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `interest` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bardana` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `comm_ret` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `truck_rokra` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `agent_charge` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `manual_no` VARCHAR(20) NOT NULL DEFAULT '',
  `manual_sno` INT(10) NOT NULL DEFAULT 0,
  `exp_auto` INT(1) NOT NULL DEFAULT 0,
  KEY `stk_exp_stk_no` (`stk_no`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- an as-on copy of one firm's summaries that reports fill
CREATE TABLE IF NOT EXISTS `temp_stk_exp` LIKE `stk_exp1`;

-- the lots of the multi-party bikri module, in the lots' layout
CREATE TABLE IF NOT EXISTS `bstock2{n}` LIKE `stock2{n}`;

-- a scratch table of the sale ledger; the refill of the summaries renews its id
CREATE TABLE IF NOT EXISTS `mtemp_sale_led` (
  `id` BIGINT(10) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
