/*
  Tallyhawk database: the rows a new database is delivered with.

  Colours are integers 0x00BBGGRR (red in the low byte):
    16776990 = R 30, G 255, B 255      2961151 = R 255, G 46, B 45
     3990331 = R 59, G 227, B 60      16777215 = white, 0 = black
*/

/* ---- preferences and schema version ---- */

INSERT INTO CONTROLRECORD (rfControlRecord, txVersion, inMaxOversShown, blRefreshOnEachBall,
  inSubTotalsColor, inGrandTotalColor, inStatsColor, inExtrasColor,
  inBattersColor, inBowlersColor, inFOWColor,
  inSubTotalsColorText, inGrandTotalColorText, inStatsColorText, inExtrasColorText,
  inBattersColorText, inBowlersColorText, inFOWColorText,
  blAustralian, blReminder)
VALUES (1, '5.5.7.0', 10, 'Y',
  16776990, 2961151, 3990331, 3990331,
  16776990, 16776990, 16776990,
  0, 16777215, 0, 0,
  0, 0, 0,
  1, 1);

/* ---- dismissal kinds ----
   Keys 1 to 13 carry fixed scoring behaviour. 7, 8 and 10 are ways out on a delivery
   (10 the one allowed on a no-ball with runs), 9 and 11 ways out between deliveries,
   12 a batsman leaving without being out, 13 a way out between deliveries that names a
   fielder. The description is the how-out text of the scorecard, which adds the
   fielder after it for 2, 3, 5 and 13. */

INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (1, 'B', 'Bowled');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (2, 'C', 'Caught');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (3, 'ST', 'Stumped');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (4, 'LBW', 'LBW');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (5, 'RO', 'Run Out');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (6, 'HW', 'Hit Wicket');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (7, 'HB', 'Handled the Ball');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (8, 'HT', 'Hit the Ball Twice');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (9, 'TO', 'Timed Out');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (10, 'OF', 'Obstructing the Field');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (11, 'RTO', 'Retired Out');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (12, 'RNO', 'Retired Not Out');
INSERT INTO DISMISSAL (rfDismissal, txBrief, txDescription) VALUES (13, 'ROB', 'Run Out Backing Up');

/* ---- results of a match for a team ---- */

INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (1, 'W', 'Won');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (2, 'L', 'Lost');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (3, 'WO', 'Won Outright');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (4, 'W1', 'Won on First Innings');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (5, 'L1', 'Lost on First Innings');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (6, 'LO', 'Lost Outright');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (7, 'D', 'Draw');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (8, 'T', 'Tie');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (9, 'NR', 'No Result');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (10, 'AB', 'Abandoned');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (11, 'FW', 'Won by Forfeit');
INSERT INTO RESULT (rfResult, txBrief, txDescription) VALUES (12, 'FL', 'Lost by Forfeit');

/* ---- how an innings ended (any of these closes the innings to editing) ---- */

INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (1, 'ALLOUT', 'All Out');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (2, 'DEC', 'Declared');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (3, 'OVERS', 'Overs Completed');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (4, 'TARGET', 'Target Reached');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (5, 'TIME', 'Time Expired');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (6, 'FORFEIT', 'Forfeited');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (7, 'ABANDON', 'Abandoned');
INSERT INTO INNINGSSTATE (rfInningsState, txBrief, txDescription) VALUES (8, 'CLOSED', 'Closed');

/* ---- kinds of timed notes ----
   The scorecard records its congratulations under the kind whose code is Event. */

INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (1, 'Event', 'Event');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (2, 'DRINKS', 'Drinks');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (3, 'LUNCH', 'Lunch');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (4, 'TEA', 'Tea');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (5, 'STUMPS', 'Stumps');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (6, 'RAIN', 'Rain Delay');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (7, 'LIGHT', 'Bad Light');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (8, 'INJURY', 'Injury');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (9, 'RESUME', 'Play Resumed');
INSERT INTO EVENT (rfEvent, txBrief, txDescription) VALUES (10, 'NOTE', 'Note');

/* ---- key counters ----
   inRefID is the highest key handed out so far, so each counter equals the highest
   delivered key of its table and NEXTID continues above it. */

INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (1, 'SEASON', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (2, 'GRADE', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (3, 'MATCH', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (4, 'INNINGS', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (5, 'OVER', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (6, 'BALL', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (7, 'TEAMPLAYER', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (8, 'PLAYER', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (9, 'TEAM', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (10, 'DISMISSAL', 13);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (11, 'VENUE', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (12, 'VENUEEND', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (13, 'UMPIRE', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (14, 'CONTROLRECORD', 1);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (15, 'RESULT', 12);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (16, 'CLUB', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (17, 'CALENDAR', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (18, 'CALENDARDAY', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (19, 'CALENDARDAYHOURS', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (20, 'CALENDARDATERANGE', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (21, 'TEAMPLAYERMATCH', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (22, 'MATCHTYPE', 0);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (23, 'INNINGSSTATE', 8);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (24, 'EVENT', 10);
INSERT INTO ZZIDENTITYSEQUENCE (rfzzIdentitySequence, txTableName, inRefID) VALUES (25, 'INNINGSBALLEVENT', 0);
