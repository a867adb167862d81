#pragma once
// Score texts in the two notations of the blAustralian preference: wickets first ("3/120",
// "3 for 120", figures "3-45") when set, runs first otherwise.
#include <QString>

namespace th {

// "3/120" or "120/3": overs table, event list, best figures.
QString scoreSlashText(int runs, int wickets, bool australian);
// "3 for 120" or "120 for 3": fall of wickets, summary totals.
QString scoreForText(int runs, int wickets, bool australian);
// "3-45" or "45-3": a bowler's figures after a ball.
QString figuresText(int wickets, int runs, bool australian);
// All out: inMaxPlayer - 1 wickets down, no partner left for the last batsman.
bool allOut(int wickets, int inMaxPlayer);
// The wickets text of the total row: " All Out " once all out; otherwise
// "3 for" (" None for " without a wicket), or "For 3 wickets".
QString totalWicketsText(int wickets, int inMaxPlayer, bool australian);
// The heading of a fall-of-wickets column whose wicket has not fallen: "3 for" or "for 3".
QString fallOfWicketHeading(int wicket, bool australian);
// Headings of the last two bowling summary columns, in their order: "WKTS", "RUNS" or the reverse.
QString firstFiguresHeading(bool australian);
QString secondFiguresHeading(bool australian);
// Balls as whole overs and remaining balls: 22 -> "3.4", 18 -> "3".
QString oversText(int balls);
// Balls as overs with one decimal, the remaining balls as tenths: 22 -> "3.4", 18 -> "3.0".
QString oversDecimalText(int balls);
// The balls of an overs figure typed as overs and balls: 3.4 -> 22 (the tenths, rounded halves to
// even, are the balls of the last over).
int ballsOfOvers(double overs);

}  // namespace th
