/*
  Tallyhawk database: stored procedures.

  NEXTID hands out keys. The delete procedures each remove one row of the season / grade /
  match / innings / over / ball tree together with everything below it and every row that
  refers to what they remove, so that no row is left pointing at a deleted one. They walk
  down the tree through the indexed reference columns, so deleting a match costs the same
  in a file of twenty seasons as in a file of one.

  The copy procedures fill a squad or an innings team from an earlier one (active players
  only). PREVIOUSMATCH and PREVIOUSINNINGS list what can be copied from.

  Every procedure runs in the caller transaction, which commits or rolls back.
*/

CREATE EXCEPTION E_NEXTID_UNKNOWN_TABLE 'NEXTID has no key counter for table @1';

SET TERM ^ ;

/* Returns a key never handed out before for the named table: raises that table counter
   and returns the new value. An unknown name is an error rather than a null key. */
CREATE PROCEDURE NEXTID (TXTABLENAME VARCHAR(40))
RETURNS (RF INTEGER)
AS
BEGIN
  RF = NULL;
  UPDATE ZZIDENTITYSEQUENCE
     SET inRefID = inRefID + 1
   WHERE txTableName = UPPER(TRIM(:TXTABLENAME))
  RETURNING inRefID INTO :RF;
  IF (RF IS NULL) THEN
    EXCEPTION E_NEXTID_UNKNOWN_TABLE USING (:TXTABLENAME);
END^

/* Removes the given ball of the given over with the penalties and timed notes tied to it.
   When that leaves the over without balls the over goes too: an over exists only while it
   holds a delivery, and the ball window closes on an over that has gone.
   A ball that is not in the given over is left alone. */
CREATE PROCEDURE DELETEBALL (RFOVER INTEGER, RFBALL INTEGER)
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM BALL WHERE rfBall = :RFBALL AND rfOver = :RFOVER)) THEN
  BEGIN
    DELETE FROM INNINGSEVENT WHERE rfBall = :RFBALL;
    DELETE FROM INNINGSBALLEVENT WHERE rfBall = :RFBALL;
    DELETE FROM BALL WHERE rfBall = :RFBALL;
    IF (NOT EXISTS (SELECT 1 FROM BALL WHERE rfOver = :RFOVER)) THEN
      DELETE FROM "OVER" WHERE rfOver = :RFOVER;
  END
END^

/* Removes the over with its balls and the penalties and timed notes tied to those balls,
   whichever innings the penalties credit. */
CREATE PROCEDURE DELETEOVER (RFOVER INTEGER)
AS
DECLARE VARIABLE vBall INTEGER;
BEGIN
  FOR SELECT rfBall FROM BALL WHERE rfOver = :RFOVER INTO :vBall DO
  BEGIN
    DELETE FROM INNINGSEVENT WHERE rfBall = :vBall;
    DELETE FROM INNINGSBALLEVENT WHERE rfBall = :vBall;
  END
  DELETE FROM BALL WHERE rfOver = :RFOVER;
  DELETE FROM "OVER" WHERE rfOver = :RFOVER;
END^

/* Removes the innings with its overs and balls, the penalties credited to it or awarded on
   its balls, its timed notes (and notes of other innings tied to its balls) and the
   players of both sides in it. */
CREATE PROCEDURE DELETEINNINGS (RFINNINGS INTEGER)
AS
DECLARE VARIABLE vOver INTEGER;
BEGIN
  FOR SELECT rfOver FROM "OVER" WHERE rfInnings = :RFINNINGS INTO :vOver DO
    EXECUTE PROCEDURE DELETEOVER(:vOver);
  DELETE FROM INNINGSEVENT WHERE rfInnings = :RFINNINGS;
  DELETE FROM INNINGSBALLEVENT WHERE rfInnings = :RFINNINGS;
  DELETE FROM TEAMPLAYER WHERE rfInnings = :RFINNINGS;
  DELETE FROM INNINGS WHERE rfInnings = :RFINNINGS;
END^

/* Removes the match with its innings (and everything below them), its two teams, their
   squads and innings players, and its entry in the report list. An innings naming one of
   the teams is removed with it even when it is filed under another match key. */
CREATE PROCEDURE DELETEMATCH (RFMATCH INTEGER)
AS
DECLARE VARIABLE vInnings INTEGER;
DECLARE VARIABLE vTeam INTEGER;
BEGIN
  FOR SELECT rfInnings FROM INNINGS WHERE rfMatch = :RFMATCH INTO :vInnings DO
    EXECUTE PROCEDURE DELETEINNINGS(:vInnings);
  FOR SELECT rfTeam FROM TEAM WHERE rfMatch = :RFMATCH INTO :vTeam DO
  BEGIN
    FOR SELECT rfInnings FROM INNINGS
         WHERE rfTeam_Batting = :vTeam OR rfTeam_Bowling = :vTeam
          INTO :vInnings DO
      EXECUTE PROCEDURE DELETEINNINGS(:vInnings);
    DELETE FROM TEAMPLAYER WHERE rfTeam = :vTeam;
    DELETE FROM TEAMPLAYERMATCH WHERE rfTeam = :vTeam;
  END
  DELETE FROM TEAM WHERE rfMatch = :RFMATCH;
  DELETE FROM REPORTMATCHESTMP WHERE rfMatch = :RFMATCH;
  DELETE FROM MATCH WHERE rfMatch = :RFMATCH;
END^

/* Removes the grade with its matches and everything below them. */
CREATE PROCEDURE DELETEGRADE (RFGRADE INTEGER)
AS
DECLARE VARIABLE vMatch INTEGER;
BEGIN
  FOR SELECT rfMatch FROM MATCH WHERE rfGrade = :RFGRADE INTO :vMatch DO
    EXECUTE PROCEDURE DELETEMATCH(:vMatch);
  DELETE FROM GRADE WHERE rfGrade = :RFGRADE;
END^

/* Removes the season with its grades and everything below them. */
CREATE PROCEDURE DELETESEASON (RFSEASON INTEGER)
AS
DECLARE VARIABLE vGrade INTEGER;
BEGIN
  FOR SELECT rfGrade FROM GRADE WHERE rfSeason = :RFSEASON INTO :vGrade DO
    EXECUTE PROCEDURE DELETEGRADE(:vGrade);
  DELETE FROM SEASON WHERE rfSeason = :RFSEASON;
END^

/* Every ball of the over, a replacement bowler included, names the given bowler. */
CREATE PROCEDURE EDITOVER (RFOVER INTEGER, RFTEAMPLAYERBOWLER INTEGER)
AS
BEGIN
  UPDATE BALL SET rfTeamPlayer_Bowler = :RFTEAMPLAYERBOWLER WHERE rfOver = :RFOVER;
END^

/* Copies the squad of RFTEAM_FROM into RFTEAM_TO: every active player with his position and
   responsibilities, each row under a new key. Rows already in the target stay. Copying a
   squad onto itself does nothing. */
CREATE PROCEDURE COPYMATCHPLAYERS (RFTEAM_FROM INTEGER, RFTEAM_TO INTEGER)
AS
DECLARE VARIABLE vPlayer INTEGER;
DECLARE VARIABLE vBattingPos INTEGER;
DECLARE VARIABLE vSubstitute INTEGER;
DECLARE VARIABLE vCaptain INTEGER;
DECLARE VARIABLE vViceCaptain INTEGER;
DECLARE VARIABLE vWicketKeeper INTEGER;
DECLARE VARIABLE vKey INTEGER;
BEGIN
  IF (RFTEAM_FROM IS NOT DISTINCT FROM RFTEAM_TO) THEN
    EXIT;
  FOR SELECT TP.rfPlayer, TP.inBattingPos, TP.blSubstitute, TP.blCaptain,
             TP.blViceCaptain, TP.blWicketKeeper
        FROM TEAMPLAYERMATCH TP
        JOIN PLAYER P ON P.rfPlayer = TP.rfPlayer
       WHERE TP.rfTeam = :RFTEAM_FROM
         AND P.blActive = 1
       ORDER BY TP.inBattingPos, TP.rfTeamPlayerMatch
        INTO :vPlayer, :vBattingPos, :vSubstitute, :vCaptain, :vViceCaptain, :vWicketKeeper
  DO
  BEGIN
    EXECUTE PROCEDURE NEXTID('TEAMPLAYERMATCH') RETURNING_VALUES :vKey;
    INSERT INTO TEAMPLAYERMATCH (rfTeamPlayerMatch, rfTeam, rfPlayer, inBattingPos,
                                 blSubstitute, blCaptain, blViceCaptain, blWicketKeeper)
         VALUES (:vKey, :RFTEAM_TO, :vPlayer, :vBattingPos,
                 :vSubstitute, :vCaptain, :vViceCaptain, :vWicketKeeper);
  END
END^

/* Copies the players of RFTEAM_FROM in RFINNINGS_FROM into RFTEAM_TO in RFINNINGS_TO: every
   active player with his positions and responsibilities, each row under a new key. Figures
   and times of the new rows stay empty. Copying a list onto itself does nothing. */
CREATE PROCEDURE COPYTEAMPLAYERS (RFTEAM_FROM INTEGER, RFINNINGS_FROM INTEGER,
                                  RFTEAM_TO INTEGER, RFINNINGS_TO INTEGER)
AS
DECLARE VARIABLE vPlayer INTEGER;
DECLARE VARIABLE vBattingPos INTEGER;
DECLARE VARIABLE vBowlingPos INTEGER;
DECLARE VARIABLE vSubstitute INTEGER;
DECLARE VARIABLE vCaptain INTEGER;
DECLARE VARIABLE vViceCaptain INTEGER;
DECLARE VARIABLE vWicketKeeper INTEGER;
DECLARE VARIABLE vKey INTEGER;
BEGIN
  IF (RFTEAM_FROM IS NOT DISTINCT FROM RFTEAM_TO
      AND RFINNINGS_FROM IS NOT DISTINCT FROM RFINNINGS_TO) THEN
    EXIT;
  FOR SELECT TP.rfPlayer, TP.inBattingPos, TP.inBowlingPos, TP.blSubstitute, TP.blCaptain,
             TP.blViceCaptain, TP.blWicketKeeper
        FROM TEAMPLAYER TP
        JOIN PLAYER P ON P.rfPlayer = TP.rfPlayer
       WHERE TP.rfInnings = :RFINNINGS_FROM
         AND TP.rfTeam = :RFTEAM_FROM
         AND P.blActive = 1
       ORDER BY TP.inBattingPos, TP.rfTeamPlayer
        INTO :vPlayer, :vBattingPos, :vBowlingPos, :vSubstitute, :vCaptain,
             :vViceCaptain, :vWicketKeeper
  DO
  BEGIN
    EXECUTE PROCEDURE NEXTID('TEAMPLAYER') RETURNING_VALUES :vKey;
    INSERT INTO TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos,
                            inBowlingPos, blSubstitute, blCaptain, blViceCaptain,
                            blWicketKeeper)
         VALUES (:vKey, :RFTEAM_TO, :vPlayer, :RFINNINGS_TO, :vBattingPos,
                 :vBowlingPos, :vSubstitute, :vCaptain, :vViceCaptain,
                 :vWicketKeeper);
  END
END^

/* The squads a team can be filled from: one row per team of the same club in an earlier
   match whose squad holds at least one active player, the most recent match first.
   Earlier means an earlier start date, or the same (or an unknown) start date and a lower
   match key. With BLGRADEFILTERED = 1 only matches of the same grade are listed.
   SELECTEDCLUB is the club of the team, CLUB1 and CLUB2 the home and opposition clubs of
   the earlier match, RFTEAM the earlier team. The input is named RFTEAM_TO because RFTEAM
   is the name of the output column. */
CREATE PROCEDURE PREVIOUSMATCH (RFTEAM_TO INTEGER, BLGRADEFILTERED INTEGER)
RETURNS (SELECTEDCLUB VARCHAR(40), TXSEASON VARCHAR(40), TXGRADE VARCHAR(40),
         CLUB1 VARCHAR(40), CLUB2 VARCHAR(40), RFTEAM INTEGER)
AS
DECLARE VARIABLE vClub INTEGER;
DECLARE VARIABLE vMatch INTEGER;
DECLARE VARIABLE vGrade INTEGER;
DECLARE VARIABLE vStart TIMESTAMP;
BEGIN
  SELECT T.rfClub, M.rfMatch, M.rfGrade, M.dtStartDate
    FROM TEAM T
    JOIN MATCH M ON M.rfMatch = T.rfMatch
   WHERE T.rfTeam = :RFTEAM_TO
    INTO :vClub, :vMatch, :vGrade, :vStart;
  IF (vClub IS NULL) THEN
    EXIT;
  FOR SELECT C.txDescription, S.txDescription, G.txDescription,
             H.txDescription, O.txDescription, T.rfTeam
        FROM TEAM T
        JOIN MATCH M ON M.rfMatch = T.rfMatch
        LEFT JOIN GRADE G ON G.rfGrade = M.rfGrade
        LEFT JOIN SEASON S ON S.rfSeason = G.rfSeason
        LEFT JOIN CLUB C ON C.rfClub = T.rfClub
        LEFT JOIN CLUB H ON H.rfClub = M.rfClub_Home
        LEFT JOIN CLUB O ON O.rfClub = M.rfClub_Opposition
       WHERE T.rfClub = :vClub
         AND M.rfMatch <> :vMatch
         AND (M.dtStartDate < :vStart
              OR ((M.dtStartDate = :vStart OR M.dtStartDate IS NULL OR :vStart IS NULL)
                  AND M.rfMatch < :vMatch))
         AND (:BLGRADEFILTERED IS DISTINCT FROM 1 OR M.rfGrade = :vGrade)
         AND EXISTS (SELECT 1 FROM TEAMPLAYERMATCH TP
                       JOIN PLAYER P ON P.rfPlayer = TP.rfPlayer
                      WHERE TP.rfTeam = T.rfTeam AND P.blActive = 1)
       ORDER BY M.dtStartDate DESC NULLS LAST, M.rfMatch DESC
        INTO :SELECTEDCLUB, :TXSEASON, :TXGRADE, :CLUB1, :CLUB2, :RFTEAM
  DO
    SUSPEND;
END^

/* The innings lists a team can be filled from: one row per innings in which a team of the
   same club batted (BATTERS = Y) or bowled (otherwise) and has at least one active player
   listed, taken from earlier matches (as PREVIOUSMATCH) and from the team own match, so
   that a second innings can start from the first. Most recent match first, then the
   latest innings first. Columns as PREVIOUSMATCH, plus ININNINGS and RFINNINGS of the
   earlier innings. The teams of the club are walked first and their innings found by
   team, so the lists stay index-driven however many seasons the file holds. */
CREATE PROCEDURE PREVIOUSINNINGS (RFTEAM_TO INTEGER, BATTERS VARCHAR(1), BLGRADEFILTERED INTEGER)
RETURNS (SELECTEDCLUB VARCHAR(40), TXSEASON VARCHAR(40), TXGRADE VARCHAR(40),
         CLUB1 VARCHAR(40), CLUB2 VARCHAR(40), RFTEAM INTEGER,
         ININNINGS INTEGER, RFINNINGS INTEGER)
AS
DECLARE VARIABLE vClub INTEGER;
DECLARE VARIABLE vMatch INTEGER;
DECLARE VARIABLE vGrade INTEGER;
DECLARE VARIABLE vStart TIMESTAMP;
DECLARE VARIABLE vBatting SMALLINT;
BEGIN
  SELECT T.rfClub, M.rfMatch, M.rfGrade, M.dtStartDate
    FROM TEAM T
    JOIN MATCH M ON M.rfMatch = T.rfMatch
   WHERE T.rfTeam = :RFTEAM_TO
    INTO :vClub, :vMatch, :vGrade, :vStart;
  IF (vClub IS NULL) THEN
    EXIT;
  vBatting = IIF(UPPER(TRIM(:BATTERS)) = 'Y', 1, 0);
  FOR SELECT C.txDescription, S.txDescription, G.txDescription,
             H.txDescription, O.txDescription, T.rfTeam
        FROM TEAM T
        JOIN MATCH M ON M.rfMatch = T.rfMatch
        LEFT JOIN GRADE G ON G.rfGrade = M.rfGrade
        LEFT JOIN SEASON S ON S.rfSeason = G.rfSeason
        LEFT JOIN CLUB C ON C.rfClub = T.rfClub
        LEFT JOIN CLUB H ON H.rfClub = M.rfClub_Home
        LEFT JOIN CLUB O ON O.rfClub = M.rfClub_Opposition
       WHERE T.rfClub = :vClub
         AND (M.rfMatch = :vMatch
              OR M.dtStartDate < :vStart
              OR ((M.dtStartDate = :vStart OR M.dtStartDate IS NULL OR :vStart IS NULL)
                  AND M.rfMatch < :vMatch))
         AND (:BLGRADEFILTERED IS DISTINCT FROM 1 OR M.rfGrade = :vGrade)
       ORDER BY M.dtStartDate DESC NULLS LAST, M.rfMatch DESC
        INTO :SELECTEDCLUB, :TXSEASON, :TXGRADE, :CLUB1, :CLUB2, :RFTEAM
  DO
  BEGIN
    IF (vBatting = 1) THEN
      FOR SELECT I.inInnings, I.rfInnings
            FROM INNINGS I
           WHERE I.rfTeam_Batting = :RFTEAM
             AND EXISTS (SELECT 1 FROM TEAMPLAYER TP
                           JOIN PLAYER P ON P.rfPlayer = TP.rfPlayer
                          WHERE TP.rfInnings = I.rfInnings AND TP.rfTeam = :RFTEAM
                            AND P.blActive = 1)
           ORDER BY I.inInnings DESC, I.rfInnings DESC
            INTO :ININNINGS, :RFINNINGS
      DO
        SUSPEND;
    ELSE
      FOR SELECT I.inInnings, I.rfInnings
            FROM INNINGS I
           WHERE I.rfTeam_Bowling = :RFTEAM
             AND EXISTS (SELECT 1 FROM TEAMPLAYER TP
                           JOIN PLAYER P ON P.rfPlayer = TP.rfPlayer
                          WHERE TP.rfInnings = I.rfInnings AND TP.rfTeam = :RFTEAM
                            AND P.blActive = 1)
           ORDER BY I.inInnings DESC, I.rfInnings DESC
            INTO :ININNINGS, :RFINNINGS
      DO
        SUSPEND;
  END
END^

SET TERM ; ^
