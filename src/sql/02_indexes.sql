/*
  Tallyhawk database: indexes on the reference columns that queries join or filter on.

  A club keeps many seasons in one file, so every walk down the tree (season, grade, match,
  team, innings, over, ball) and every per-player statistic must find its rows through an
  index rather than by reading whole tables. Primary keys and the unique constraints of
  01_tables.sql already index the keys, the player names, INNINGSEVENT (rfInnings, rfBall)
  and ZZIDENTITYSEQUENCE.txTableName.
*/

/* ---- the ownership tree ---- */

CREATE INDEX IX_GRADE_SEASON ON GRADE (rfSeason);

CREATE INDEX IX_MATCH_GRADE ON MATCH (rfGrade);
-- club analyses and the copy lists look matches up by either club
CREATE INDEX IX_MATCH_CLUB_HOME ON MATCH (rfClub_Home);
CREATE INDEX IX_MATCH_CLUB_OPPOSITION ON MATCH (rfClub_Opposition);
-- the match type window checks the squads of every match of a type
CREATE INDEX IX_MATCH_MATCHTYPE ON MATCH (rfMatchType);

CREATE INDEX IX_TEAM_MATCH ON TEAM (rfMatch);
-- earlier teams of a club (copy lists, club player lists, statistics)
CREATE INDEX IX_TEAM_CLUB ON TEAM (rfClub);

CREATE INDEX IX_TEAMPLAYERMATCH_TEAM ON TEAMPLAYERMATCH (rfTeam);
CREATE INDEX IX_TEAMPLAYERMATCH_PLAYER ON TEAMPLAYERMATCH (rfPlayer);

CREATE INDEX IX_INNINGS_MATCH ON INNINGS (rfMatch);
CREATE INDEX IX_INNINGS_TEAM_BATTING ON INNINGS (rfTeam_Batting);
CREATE INDEX IX_INNINGS_TEAM_BOWLING ON INNINGS (rfTeam_Bowling);

-- the players of one side in one innings, whose first column also serves rfInnings alone
CREATE INDEX IX_TEAMPLAYER_INNINGS_TEAM ON TEAMPLAYER (rfInnings, rfTeam);
CREATE INDEX IX_TEAMPLAYER_TEAM ON TEAMPLAYER (rfTeam);
-- per-player statistics over all seasons
CREATE INDEX IX_TEAMPLAYER_PLAYER ON TEAMPLAYER (rfPlayer);
-- summary innings: wickets credited to a bowler, catches to a fielder
CREATE INDEX IX_TEAMPLAYER_BOWLER ON TEAMPLAYER (rfTeamPlayer_Bowler);
CREATE INDEX IX_TEAMPLAYER_FIELDER ON TEAMPLAYER (rfTeamPlayer_Fielder);

-- overs of an innings in over order (latest over, previous ball, scorecard)
CREATE INDEX IX_OVER_INNINGS ON "OVER" (rfInnings, inOver);

-- balls of an over in ball order (highest ball number, ball grid)
CREATE INDEX IX_BALL_OVER ON BALL (rfOver, inBallNo);
-- wagon wheels, statistics and the substitute checks find balls by player
CREATE INDEX IX_BALL_BATTER ON BALL (rfTeamPlayer_Batter);
CREATE INDEX IX_BALL_BOWLER ON BALL (rfTeamPlayer_Bowler);
CREATE INDEX IX_BALL_NOTOUTBATTER ON BALL (rfTeamPlayer_NotOutBatter);
CREATE INDEX IX_BALL_FIELDER ON BALL (rfTeamPlayer_Fielder);

-- penalties tied to one ball, whichever innings they credit
CREATE INDEX IX_INNINGSEVENT_BALL ON INNINGSEVENT (rfBall);

CREATE INDEX IX_INNINGSBALLEVENT_INNINGS ON INNINGSBALLEVENT (rfInnings);
CREATE INDEX IX_INNINGSBALLEVENT_BALL ON INNINGSBALLEVENT (rfBall);

/* ---- reference tables ---- */

CREATE INDEX IX_VENUEEND_VENUE ON VENUEEND (rfVenue);

-- the calendar chain: ranges of a calendar by date, days of a range, periods of a day
CREATE INDEX IX_CALENDARDATERANGE_CALENDAR ON CALENDARDATERANGE (rfCalendar, dtStartDate);
CREATE INDEX IX_CALENDARDAY_RANGE ON CALENDARDAY (rfCalendarDateRange, inDayNo);
CREATE INDEX IX_CALENDARDAYHOURS_DAY ON CALENDARDAYHOURS (rfCalendarDay);

/* ---- housekeeping ---- */

CREATE INDEX IX_REPORTMATCHESTMP_MATCH ON REPORTMATCHESTMP (rfMatch);

/* ---- references checked before a reference row may be deleted ---- */

CREATE INDEX IX_MATCH_VENUE ON MATCH (rfVenue);
CREATE INDEX IX_MATCH_CALENDAR ON MATCH (rfCalendar);
CREATE INDEX IX_INNINGS_UMPIRE_FIRST ON INNINGS (rfUmpire_First);
CREATE INDEX IX_INNINGS_UMPIRE_SECOND ON INNINGS (rfUmpire_Second);
CREATE INDEX IX_INNINGS_INNINGSSTATE ON INNINGS (rfInningsState);
CREATE INDEX IX_INNINGS_VENUEEND_START ON INNINGS (rfVenueEnd_Start);
CREATE INDEX IX_TEAM_RESULT ON TEAM (rfResult);
CREATE INDEX IX_BALL_DISMISSAL ON BALL (rfDismissal);
CREATE INDEX IX_TEAMPLAYER_DISMISSAL ON TEAMPLAYER (rfDismissal);
CREATE INDEX IX_INNINGSBALLEVENT_EVENT ON INNINGSBALLEVENT (rfEvent);
