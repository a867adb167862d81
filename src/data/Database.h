#pragma once
// The program's data layer over the Firebird OO API: one connection with one long-running
// transaction ended only "retaining", statements with named parameters, buffered queries, and
// datasets with cached updates applied in one unit of work. One header per class; this one
// brings the whole layer in for its callers.
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Dataset.h"
#include "data/PreparedSql.h"
#include "data/Query.h"
#include "data/Statement.h"
#include "data/StoredProc.h"
#include "data/Transaction.h"
#include "data/Value.h"
