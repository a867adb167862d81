#pragma once
// Reading the rows of qryScores (every delivery of an innings with the team penalty tied to it)
// into BallRows: the one reader the scorecard, the charts and the reports share.
#include "data/Database.h"
#include "scoring/Delivery.h"

namespace th {

// The row at `index` of an open qryScores of innings `rfInnings`. A ball carrying penalties
// credited to two innings comes twice out of the join: it is read as one row, carrying this
// innings' penalty when one credits it, and `index` is left on the last of its copies.
BallRow readScoresRow(const Query& qryScores, int& index, int rfInnings);

}  // namespace th
