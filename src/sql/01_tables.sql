/*
  Tallyhawk database: tables.

  Keys are plain integers handed out by NEXTID (03_procedures.sql) from the counters in
  ZZIDENTITYSEQUENCE, never by generators or triggers. No foreign keys are declared: the
  delete procedures remove whole branches of the season / grade / match / innings / over /
  ball tree and keep the references consistent.

  OVER is a reserved word, so that table is always written quoted (double quotes).
  Unquoted column names fold to upper case (rfTeamPlayer_Bowler = RFTEAMPLAYER_BOWLER).

  Only key columns and the names that identify a player are declared NOT NULL. The other
  columns the program treats as required are enforced by its windows and import, which may
  write a row before every reference of it is known.
*/

/* ---- Season and grade ---- */

CREATE TABLE SEASON (
  rfSeason            INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  txYearPlayed        VARCHAR(20),
  CONSTRAINT PK_SEASON PRIMARY KEY (rfSeason)
);

CREATE TABLE GRADE (
  rfGrade             INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  txGradeName         VARCHAR(40),
  rfSeason            INTEGER,
  CONSTRAINT PK_GRADE PRIMARY KEY (rfGrade)
);

/* ---- Match and its two teams ---- */

CREATE TABLE MATCH (
  rfMatch             INTEGER NOT NULL,
  rfClub_Home         INTEGER,
  rfClub_Opposition   INTEGER,
  rfGrade             INTEGER,
  rfVenue             INTEGER,
  -- free notes of any length: a text blob, read and written as UTF-8 text
  txNotes             BLOB SUB_TYPE TEXT SEGMENT SIZE 4096,
  dtStartDate         TIMESTAMP,
  dtEndDate           TIMESTAMP,
  rfCalendar          INTEGER,
  blTossWonByHomeTeam INTEGER,
  rfMatchType         INTEGER,
  CONSTRAINT PK_MATCH PRIMARY KEY (rfMatch)
);

CREATE TABLE TEAM (
  rfTeam              INTEGER NOT NULL,
  rfClub              INTEGER,
  rfMatch             INTEGER,
  nmPoints            FLOAT,
  rfResult            INTEGER,
  CONSTRAINT PK_TEAM PRIMARY KEY (rfTeam)
);

-- the match squad
CREATE TABLE TEAMPLAYERMATCH (
  rfTeamPlayerMatch   INTEGER NOT NULL,
  rfTeam              INTEGER,
  rfPlayer            INTEGER,
  inBattingPos        INTEGER,
  blSubstitute        INTEGER,
  blCaptain           INTEGER,
  blViceCaptain       INTEGER,
  blWicketKeeper      INTEGER,
  CONSTRAINT PK_TEAMPLAYERMATCH PRIMARY KEY (rfTeamPlayerMatch)
);

/* ---- Innings ---- */

CREATE TABLE INNINGS (
  rfInnings           INTEGER NOT NULL,
  rfMatch             INTEGER,
  inInnings           INTEGER,
  rfTeam_Batting      INTEGER,
  rfTeam_Bowling      INTEGER,
  rfUmpire_First      INTEGER,
  rfUmpire_Second     INTEGER,
  rfVenueEnd_Start    INTEGER,
  rfInningsState      INTEGER,
  txNote              BLOB SUB_TYPE 0 SEGMENT SIZE 4096,
  dtComputerTimeStamp TIMESTAMP,
  dtInningsTimeStamp  TIMESTAMP,
  blStopClock         INTEGER,
  blSetClock          INTEGER,
  dtSetClockTimeStamp TIMESTAMP,
  blSummary           INTEGER,
  blDraft             INTEGER,
  dtInningsEnd        TIMESTAMP,
  inByes              INTEGER,
  inLegByes           INTEGER,
  inWides             INTEGER,
  inNoBalls           INTEGER,
  inPenalties         INTEGER,
  bl50                INTEGER,
  bl100               INTEGER,
  bl150               INTEGER,
  bl200               INTEGER,
  bl250               INTEGER,
  bl300               INTEGER,
  inScore             INTEGER,
  inWickets           INTEGER,
  inTargetScore       INTEGER,
  inTargetOvers       INTEGER,
  CONSTRAINT PK_INNINGS PRIMARY KEY (rfInnings)
);

-- a player of a team taking part in one innings, with the figures of a summary innings
CREATE TABLE TEAMPLAYER (
  rfTeamPlayer               INTEGER NOT NULL,
  rfTeam                     INTEGER,
  rfPlayer                   INTEGER,
  rfInnings                  INTEGER,
  inBattingPos               INTEGER,
  inBowlingPos               INTEGER,
  dtTimeIn                   TIMESTAMP,
  dtTimeOut                  TIMESTAMP,
  blSubstitute               INTEGER,
  blCaptain                  INTEGER,
  blViceCaptain              INTEGER,
  blWicketKeeper             INTEGER,
  inRunsScored               INTEGER,
  inBallsFaced               INTEGER,
  in4                        INTEGER,
  in6                        INTEGER,
  rfDismissal                INTEGER,
  rfTeamPlayer_Bowler        INTEGER,
  rfTeamPlayer_Fielder       INTEGER,
  rfTeamPlayer_NotOut_Batter INTEGER,
  inRunsScored_NotOut_Batter INTEGER,
  inFOW                      INTEGER,
  inWicketNo                 INTEGER,
  ftOvers                    FLOAT,
  inMaidens                  INTEGER,
  inWides                    INTEGER,
  inNoBalls                  INTEGER,
  inRuns                     INTEGER,
  dtTimeIn_Summary           TIMESTAMP,
  dtTimeOut_Summary          TIMESTAMP,
  bl50                       INTEGER,
  bl100                      INTEGER,
  bl150                      INTEGER,
  bl200                      INTEGER,
  -- 1: the time was set by hand, so resetting the times after a corrected ball keeps it
  blTimeInCorrected          INTEGER,
  blTimeOutCorrected         INTEGER,
  CONSTRAINT PK_TEAMPLAYER PRIMARY KEY (rfTeamPlayer)
);

/* ---- Overs and balls ---- */

CREATE TABLE "OVER" (
  rfOver              INTEGER NOT NULL,
  rfInnings           INTEGER,
  inOver              INTEGER,
  blCompleted         INTEGER,
  CONSTRAINT PK_OVER PRIMARY KEY (rfOver)
);

-- one delivery, or an event between deliveries, within an over
CREATE TABLE BALL (
  rfBall                    INTEGER NOT NULL,
  rfOver                    INTEGER,
  inBallNo                  INTEGER,
  rfTeamPlayer_Batter       INTEGER,
  rfTeamPlayer_Bowler       INTEGER,
  rfTeamPlayer_Fielder      INTEGER,
  rfDismissal               INTEGER,
  inRuns                    INTEGER,
  inByes                    INTEGER,
  inAngle                   INTEGER,
  inPower                   INTEGER,
  inWide                    INTEGER,
  inLegBye                  INTEGER,
  inNoBall                  INTEGER,
  -- the non-striker, spelled without the underscore before Batter (TEAMPLAYER has one)
  rfTeamPlayer_NotOutBatter INTEGER,
  blNonStrikerOut           INTEGER,
  blPenalty                 INTEGER,
  blFreeHit                 INTEGER,
  dtTimeStamp               TIMESTAMP,
  dtTimeOffset              TIMESTAMP,
  ftTimeOffset              FLOAT,
  CONSTRAINT PK_BALL PRIMARY KEY (rfBall)
);

/* ---- Innings events ---- */

-- penalty runs credited to rfInnings, awarded on ball rfBall (possibly of another innings
-- of the match), one row per credited innings and ball
CREATE TABLE INNINGSEVENT (
  rfInnings           INTEGER NOT NULL,
  rfBall              INTEGER NOT NULL,
  inPenalty           INTEGER,
  txDescription       VARCHAR(100),
  CONSTRAINT PK_INNINGSEVENT PRIMARY KEY (rfInnings, rfBall)
);

-- a timed note of an innings, optionally tied to a ball
CREATE TABLE INNINGSBALLEVENT (
  rfInningsBallEvent  INTEGER NOT NULL,
  rfInnings           INTEGER,
  rfEvent             INTEGER,
  rfBall              INTEGER,
  dtTimeStamp         TIMESTAMP,
  txLongDescription   VARCHAR(120),
  biPicture           BLOB SUB_TYPE 0 SEGMENT SIZE 4096,
  inRevisedOvers      INTEGER,
  CONSTRAINT PK_INNINGSBALLEVENT PRIMARY KEY (rfInningsBallEvent)
);

/* ---- Reference tables ---- */

CREATE TABLE CLUB (
  rfClub              INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  txPresident         VARCHAR(40),
  CONSTRAINT PK_CLUB PRIMARY KEY (rfClub)
);

CREATE TABLE PLAYER (
  rfPlayer            INTEGER NOT NULL,
  txFirstName         VARCHAR(40) NOT NULL,
  txLastName          VARCHAR(40) NOT NULL,
  txAddress1          VARCHAR(30),
  txAddress2          VARCHAR(30),
  txSuburb            VARCHAR(20),
  txPostCode          VARCHAR(4),
  txTelephone         VARCHAR(20),
  txBattingStance     VARCHAR(1) NOT NULL,
  biPicture           BLOB SUB_TYPE 0 SEGMENT SIZE 4096,
  blActive            SMALLINT,
  CONSTRAINT PK_PLAYER PRIMARY KEY (rfPlayer),
  -- a player is known by first and last name: the server refuses a second one
  CONSTRAINT UQ_PLAYER_NAME UNIQUE (txFirstName, txLastName)
);

CREATE TABLE VENUE (
  rfVenue             INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_VENUE PRIMARY KEY (rfVenue)
);

CREATE TABLE VENUEEND (
  rfVenueEnd          INTEGER NOT NULL,
  rfVenue             INTEGER,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_VENUEEND PRIMARY KEY (rfVenueEnd)
);

CREATE TABLE UMPIRE (
  rfUmpire            INTEGER NOT NULL,
  txFirstName         VARCHAR(40),
  txLastName          VARCHAR(40),
  CONSTRAINT PK_UMPIRE PRIMARY KEY (rfUmpire)
);

CREATE TABLE MATCHTYPE (
  rfMatchType         INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  inMaxOvers          INTEGER,
  inMaxOversPerBowler INTEGER,
  inRunsPerNoBall     INTEGER,
  inMaxPlayer         INTEGER,
  inRunsPerWide       INTEGER,
  blDisplayFreeHit    INTEGER,
  blLimitedOvers      INTEGER,
  inDlsG50            INTEGER,
  CONSTRAINT PK_MATCHTYPE PRIMARY KEY (rfMatchType)
);

CREATE TABLE RESULT (
  rfResult            INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_RESULT PRIMARY KEY (rfResult)
);

-- keys 1 to 13 have fixed meanings in the scoring rules (04_data.sql)
CREATE TABLE DISMISSAL (
  rfDismissal         INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_DISMISSAL PRIMARY KEY (rfDismissal)
);

CREATE TABLE EVENT (
  rfEvent             INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_EVENT PRIMARY KEY (rfEvent)
);

CREATE TABLE INNINGSSTATE (
  rfInningsState      INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_INNINGSSTATE PRIMARY KEY (rfInningsState)
);

/* ---- Playing calendar ---- */

CREATE TABLE CALENDAR (
  rfCalendar          INTEGER NOT NULL,
  txBrief             VARCHAR(15),
  txDescription       VARCHAR(40),
  CONSTRAINT PK_CALENDAR PRIMARY KEY (rfCalendar)
);

CREATE TABLE CALENDARDATERANGE (
  rfCalendarDateRange INTEGER NOT NULL,
  rfCalendar          INTEGER,
  blExceptionDay      VARCHAR(1),   -- the character 0 or 1
  dtStartDate         TIMESTAMP,
  dtEndDate           TIMESTAMP,
  txDescription       VARCHAR(40),
  CONSTRAINT PK_CALENDARDATERANGE PRIMARY KEY (rfCalendarDateRange)
);

CREATE TABLE CALENDARDAY (
  rfCalendarDay       INTEGER NOT NULL,
  rfCalendarDateRange INTEGER,
  inDayNo             INTEGER,
  blPlayingDay        VARCHAR(1),   -- the character 0 or 1
  CONSTRAINT PK_CALENDARDAY PRIMARY KEY (rfCalendarDay)
);

CREATE TABLE CALENDARDAYHOURS (
  rfCalendarDayHours  INTEGER NOT NULL,
  rfCalendarDay       INTEGER,
  dtStartPeriod       TIMESTAMP,
  dtEndPeriod         TIMESTAMP,
  txDescription       VARCHAR(40),
  CONSTRAINT PK_CALENDARDAYHOURS PRIMARY KEY (rfCalendarDayHours)
);

/* ---- Housekeeping ---- */

-- one row, rfControlRecord = 1: schema version and preferences
CREATE TABLE CONTROLRECORD (
  rfControlRecord       INTEGER NOT NULL,
  txVersion             VARCHAR(20),
  inMaxOversShown       INTEGER,
  blRefreshOnEachBall   VARCHAR(1),   -- the character Y or N
  inSubTotalsColor      INTEGER,
  inGrandTotalColor     INTEGER,
  inStatsColor          INTEGER,
  inExtrasColor         INTEGER,
  inBattersColor        INTEGER,
  inBowlersColor        INTEGER,
  inFOWColor            INTEGER,
  inSubTotalsColorText  INTEGER,
  inGrandTotalColorText INTEGER,
  inStatsColorText      INTEGER,
  inExtrasColorText     INTEGER,
  inBattersColorText    INTEGER,
  inBowlersColorText    INTEGER,
  inFOWColorText        INTEGER,
  blAustralian          INTEGER,
  blReminder            SMALLINT,
  CONSTRAINT PK_CONTROLRECORD PRIMARY KEY (rfControlRecord)
);

-- the key counters of NEXTID: inRefID is the highest key handed out for txTableName
CREATE TABLE ZZIDENTITYSEQUENCE (
  rfzzIdentitySequence INTEGER NOT NULL,
  txTableName          VARCHAR(40) NOT NULL,
  inRefID              INTEGER NOT NULL,
  CONSTRAINT PK_ZZIDENTITYSEQUENCE PRIMARY KEY (rfzzIdentitySequence),
  CONSTRAINT UQ_ZZIDENTITYSEQUENCE_TABLE UNIQUE (txTableName)
);

-- The matches chosen for the report being built. Private to each connection and kept across
-- commits until it disconnects, so two workstations sharing a server never mix their lists.
CREATE GLOBAL TEMPORARY TABLE REPORTMATCHESTMP (
  rfMatch             INTEGER
) ON COMMIT PRESERVE ROWS;

-- One row per innings ever edited. A workstation that edits an innings keeps the innings' row
-- updated in a transaction it leaves open: another one's update of the row is refused, and the
-- server frees the row when the holder's connection ends, however it ends.
CREATE TABLE INNINGSHOLD (
  rfInnings           INTEGER NOT NULL,
  dtHeld              TIMESTAMP,
  CONSTRAINT PK_INNINGSHOLD PRIMARY KEY (rfInnings)
);
