-- The data-folder settings of the parameter screen: one row (id 1), each folder as
-- a drive and a root folder in two parts. Recorded only; the program's own paths
-- are fixed.
CREATE TABLE IF NOT EXISTS `data_folders` (
  `id` INT NOT NULL,
  `exg_drive` VARCHAR(255) NOT NULL DEFAULT '',
  `exg_root1` VARCHAR(255) NOT NULL DEFAULT '',
  `exg_root2` VARCHAR(255) NOT NULL DEFAULT '',
  `report_drive` VARCHAR(255) NOT NULL DEFAULT '',
  `report_root1` VARCHAR(255) NOT NULL DEFAULT '',
  `report_root2` VARCHAR(255) NOT NULL DEFAULT '',
  `sms_drive` VARCHAR(255) NOT NULL DEFAULT '',
  `sms_root1` VARCHAR(255) NOT NULL DEFAULT '',
  `sms_root2` VARCHAR(255) NOT NULL DEFAULT '',
  `data_drive` VARCHAR(255) NOT NULL DEFAULT '',
  `data_root1` VARCHAR(255) NOT NULL DEFAULT '',
  `data_root2` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
