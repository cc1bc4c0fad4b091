-- Account groups, by code. A group's code is its parent's code followed by a
-- number; the primary groups have no parent. The codes the program names:
--   farmers C54 and their sub-farmers C541, agents C55, transporters C56,
--   senders C57, cold stores C58, and C51, which the balance rebuild passes over;
--   customers J61 with the petty customers J611 and the loading customers J612,
--   the loading screens' customers J62, banks J1, cash J2;
--   the trading account's groups Z1, Z2, Q, X1, X2 and Ž; the profit and loss
--   account's R, T, Ä, Y, Q1, ZZ5 and ZZ6; FF, listed in the trial balance only.
-- Ž and Ä are the one-character codes 0x8E and 0xC4 of the database's latin1.
-- Codes are compared byte for byte, so Ž is not taken for Z.
CREATE TEMPORARY TABLE `first_acgroup` LIKE `acgroup`;
INSERT INTO `first_acgroup` (`ordno`, `grup`, `primary`, `parnam`) VALUES
  ('C', '', 'Y', 'LIABILITIES'),
  ('C1', 'C', 'N', 'CAPITAL ACCOUNT'),
  ('C5', 'C', 'N', 'SUNDRY CREDITORS'),
  ('C51', 'C5', 'N', 'OTHER CREDITORS'),
  ('C54', 'C5', 'N', 'FARMERS'),
  ('C541', 'C54', 'N', 'SUB FARMERS'),
  ('C55', 'C5', 'N', 'AGENTS'),
  ('C56', 'C5', 'N', 'TRANSPORTERS'),
  ('C57', 'C5', 'N', 'SENDERS'),
  ('C58', 'C5', 'N', 'COLD STORES'),
  ('J', '', 'Y', 'ASSETS'),
  ('J1', 'J', 'N', 'BANK ACCOUNTS'),
  ('J2', 'J', 'N', 'CASH IN HAND'),
  ('J6', 'J', 'N', 'SUNDRY DEBTORS'),
  ('J61', 'J6', 'N', 'CUSTOMERS'),
  ('J611', 'J61', 'N', 'PETTY CUSTOMERS'),
  ('J612', 'J61', 'N', 'LOADING CUSTOMERS'),
  ('J62', 'J6', 'N', 'DISPATCH CUSTOMERS'),
  ('Z', '', 'Y', 'TRADING ACCOUNTS'),
  ('Z1', 'Z', 'N', 'PURCHASE ACCOUNTS'),
  ('Z2', 'Z', 'N', 'SALES ACCOUNTS'),
  ('X', '', 'Y', 'STOCK'),
  ('X1', 'X', 'N', 'OPENING STOCK'),
  ('X2', 'X', 'N', 'CLOSING STOCK'),
  ('Q', '', 'Y', 'DIRECT EXPENSES'),
  ('Q1', 'Q', 'N', 'OFFICE EXPENSES'),
  ('Ž', '', 'Y', 'DIRECT INCOMES'),
  ('R', '', 'Y', 'INDIRECT EXPENSES'),
  ('T', '', 'Y', 'INDIRECT INCOMES'),
  ('Y', '', 'Y', 'OTHER EXPENSES'),
  ('Ä', '', 'Y', 'OTHER INCOMES'),
  ('ZZ', '', 'Y', 'ADJUSTMENTS'),
  ('ZZ5', 'ZZ', 'N', 'DEPRECIATION'),
  ('ZZ6', 'ZZ', 'N', 'PROVISIONS'),
  ('FF', '', 'Y', 'SUSPENSE ACCOUNT');
INSERT INTO `acgroup` (`ordno`, `grup`, `primary`, `parnam`)
  SELECT f.`ordno`, f.`grup`, f.`primary`, f.`parnam` FROM `first_acgroup` f
  WHERE NOT EXISTS (SELECT 1 FROM `acgroup` a WHERE BINARY a.`ordno` = BINARY f.`ordno`);
DROP TEMPORARY TABLE `first_acgroup`;

-- The states, each with its default rule (client code ALL) and offered in the lists.
CREATE TEMPORARY TABLE `first_state` LIKE `state`;
INSERT INTO `first_state` (`name`) VALUES
  ('ANDAMAN AND NICOBAR ISLANDS'), ('ANDHRA PRADESH'), ('ARUNACHAL PRADESH'), ('ASSAM'), ('BIHAR'),
  ('CHANDIGARH'), ('CHHATTISGARH'), ('DADRA AND NAGAR HAVELI AND DAMAN AND DIU'), ('DELHI'), ('GOA'),
  ('GUJARAT'), ('HARYANA'), ('HIMACHAL PRADESH'), ('JAMMU AND KASHMIR'), ('JHARKHAND'), ('KARNATAKA'),
  ('KERALA'), ('LADAKH'), ('LAKSHADWEEP'), ('MADHYA PRADESH'), ('MAHARASHTRA'), ('MANIPUR'),
  ('MEGHALAYA'), ('MIZORAM'), ('NAGALAND'), ('ODISHA'), ('PUDUCHERRY'), ('PUNJAB'), ('RAJASTHAN'),
  ('SIKKIM'), ('TAMIL NADU'), ('TELANGANA'), ('TRIPURA'), ('UTTAR PRADESH'), ('UTTARAKHAND'),
  ('WEST BENGAL');
INSERT INTO `state` (`name`, `active`, `client_code`)
  SELECT f.`name`, 1, 'ALL' FROM `first_state` f
  WHERE NOT EXISTS (SELECT 1 FROM `state` s WHERE UPPER(TRIM(s.`client_code`)) = 'ALL' AND TRIM(s.`name`) = f.`name`)
  ORDER BY f.`id`;
DROP TEMPORARY TABLE `first_state`;

-- Fixed accounts, by code, each in its group (acc_group takes the group's name).
-- The accounts the program names by code: cash in hand CA3, the cash sale
-- CASHSALE and the firm's own trading SPECIAL (both among the customers, as sale
-- lines name them), the loading account LOAD, the no-sub-party NO-SUB, the cash
-- sale without a petty customer NO-PETTY, the "no cold store" NOCOLD, the
-- receipt adjustments ZADV and ZDISC, the interest account INTEREST, the net
-- result NPRFLOSS, the opening difference OPEN and the charges of the contract
-- notes STAX, STAMPDUTY and BROKRAGE.
-- The heads of the automatic postings carry their role in family_code (a posting
-- goes to every account of that role): the arrival expenses and the sale charges
-- (under direct expenses; the commission and the dalali under direct incomes),
-- the loading expenses, the sale, purchase, udhar and pending-goods controls, the
-- discounts and the roundings. Every head that the balance recompute checks for
-- is here, so a new office sees no "Not Defined" message. Left out on purpose:
-- OLD_ADVANCE and OLD_COLD_TRUCK_UNLOAD (an office opens them only to keep the
-- arrivals' advance and unloading charge on heads of their own), FBARDANAF (a
-- second head for the bardana of the expense summary, which would take it
-- twice), and the heads of several firms (FIRM, PUR_FIRM, FIRMDISC, CMF), which
-- name a firm in tin and are opened when a firm joins.
CREATE TEMPORARY TABLE `first_client` LIKE `tbl_client`;
INSERT INTO `first_client` (`code`, `name`, `client_group`, `family_code`) VALUES
  ('CA3', 'CASH IN HAND', 'J2', ''),
  ('CASHSALE', 'CASH SALE', 'J61', 'CASHSALE'),
  ('SPECIAL', 'SPECIAL', 'J61', 'SPECIAL'),
  ('LOAD', 'LOADING', 'J61', ''),
  ('NO-SUB', 'NO SUB PARTY', 'C541', ''),
  ('NO-PETTY', 'NO PETTY', 'J611', 'NOPETTY'),
  ('NOCOLD', 'NO COLD STORE', 'C58', ''),
  ('UDHAR', 'UDHAR', 'J6', 'UDHAR'),
  ('GOOD', 'GOOD', 'C5', 'GOOD'),
  ('SALE', 'SALE', 'Z2', 'SALE'),
  ('OLD-LOADSALE', 'OLD LOADING SALE', 'Z2', ''),
  ('PUR', 'PUR', 'Z1', 'PUR'),
  ('PUR_GEN', 'OWN PURCHASE', 'Z1', 'PUR_GEN'),
  ('MAJURI', 'MAJURI', 'Q', 'MAJURI'),
  ('POST', 'POST', 'Q', 'POST'),
  ('TRUCK', 'TRUCK', 'Q', 'TRUCK'),
  ('SUTLI', 'SUTLI', 'Q', 'SUTLI'),
  ('BANK_EXP', 'BANK_EXP', 'Q', 'BANK_EXP'),
  ('MISC', 'MISC', 'Q', 'MISC'),
  ('LBRF', 'LBRF', 'Q', 'LBRF'),
  ('COLD_BHADA', 'COLD_BHADA', 'Q', 'COLD_BHADA'),
  ('COLD_MAJURI', 'COLD_MAJURI', 'Q', 'COLD_MAJURI'),
  ('COLD_TRUCK_LOAD', 'COLD_TRUCK_LOAD', 'Q', 'COLD_TRUCK_LOAD'),
  ('COLD_TRUCK_UNLOAD', 'COLD_TRUCK_UNLOAD', 'Q', 'COLD_TRUCK_UNLOAD'),
  ('INTERST', 'INTERST', 'Q', 'INTERST'),
  ('BARDANA', 'BARDANA', 'Q', 'BARDANA'),
  ('LBRS', 'LBRS', 'Q', 'LBRS'),
  ('TULAI', 'TULAI', 'Q', 'TULAI'),
  ('COMM', 'COMM', 'Ž', 'COMM'),
  ('MTAX', 'MTAX', 'Q', 'MTAX'),
  ('TRKLOAD', 'TRKLOAD', 'Q', 'TRKLOAD'),
  ('BARDANAF', 'BARDANAF', 'Q', 'BARDANAF'),
  ('USER', 'USER', 'Q', 'USER'),
  ('GOOD_EXP', 'GOOD_EXP', 'Q', 'GOOD_EXP'),
  ('DALALI', 'DALALI', 'Ž', 'DALALI'),
  ('AGENT_CHARGE', 'AGENT_CHARGE', 'Q', 'AGENT_CHARGE'),
  ('LOAD_MJR', 'LOADING LABOUR', 'Q', 'LOAD_MJR'),
  ('LOAD_TRAN', 'LOADING TRANSPORT', 'Q', 'LOAD_TRAN'),
  ('LOAD_OTHER', 'LOADING OTHER', 'Q', 'LOAD_OTHER'),
  ('DISC', 'DISCOUNT', 'R', 'DISC'),
  ('CASHDISC', 'CASH SALE DISCOUNT', 'R', 'CASHDISC'),
  ('CRDISC', 'CREDIT DISCOUNT', 'R', 'CRDISC'),
  ('CUSTDISC', 'CUSTOMER DISCOUNT', 'R', 'CUSTDISC'),
  ('COMMFIRMDISC', 'FIRM DISCOUNT', 'T', 'COMMFIRMDISC'),
  ('ROUND', 'ROUND OFF', 'R', ''),
  ('ROUND_SALE', 'SALE ROUND OFF', 'R', 'ROUND_SALE'),
  ('FARAK', 'FARAK', 'R', ''),
  ('ZDISC', 'DISC ADJUSTMENT', 'R', ''),
  ('INTEREST', 'INTEREST', 'T', ''),
  ('BROKRAGE', 'BROKERAGE', 'T', ''),
  ('ZADV', 'ADVANCE ADJUSTMENT', 'C', ''),
  ('STAX', 'SERVICE TAX', 'C', ''),
  ('STAMPDUTY', 'STAMP DUTY', 'C', ''),
  ('NPRFLOSS', 'NET PROFIT / LOSS', 'C1', ''),
  ('OPEN', 'OPENING BALANCE', 'FF', ''),
  ('DIFF_OPEN', 'DIFF_OPEN', 'FF', 'DIFF_OPEN');
INSERT INTO `tbl_client` (`code`, `name`, `client_group`, `acc_group`, `family_code`)
  SELECT f.`code`, f.`name`, f.`client_group`,
         COALESCE((SELECT MIN(g.`parnam`) FROM `acgroup` g WHERE BINARY g.`ordno` = BINARY f.`client_group`), ''),
         f.`family_code`
  FROM `first_client` f
  WHERE NOT EXISTS (SELECT 1 FROM `tbl_client` c WHERE UPPER(TRIM(c.`code`)) = f.`code`)
  ORDER BY f.`id`;
DROP TEMPORARY TABLE `first_client`;
