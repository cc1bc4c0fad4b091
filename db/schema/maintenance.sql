-- Tables of the maintenance commands, once per year database.

-- Advance sources: one row per advance-source code; duplicates of a code are
-- removed by the maintenance command (the row with the lowest id stays).
CREATE TABLE IF NOT EXISTS `adv_src` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `Adv_Src_Code` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `adv_src_code` (`Adv_Src_Code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
