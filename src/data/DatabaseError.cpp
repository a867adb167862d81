#include "data/DatabaseError.h"

#include "data/FirebirdApi.h"

namespace th {

using fbapi::master;

DatabaseError errorFromStatus(const Firebird::IStatus* status) {
  auto* st = const_cast<Firebird::IStatus*>(status);
  char buf[2048];
  master()->getUtilInterface()->formatStatus(buf, sizeof(buf), st);
  QList<long> codes;
  // Every code of the status vector: the telling one (a lost connection, a file held elsewhere)
  // is often not the first.
  for (const intptr_t* p = st->getErrors(); p && *p != isc_arg_end;) {
    const intptr_t type = *p++;
    if (type == isc_arg_gds)
      codes << static_cast<long>(*p++);
    else if (type == isc_arg_cstring)
      p += 2;
    else
      ++p;
  }
  QString msg = QString::fromUtf8(buf).trimmed();
  return DatabaseError(msg, codes);
}

DatabaseError::DatabaseError(const QString& message, long gdsCode)
    : std::runtime_error(message.toStdString()), message_(message), gdsCode_(gdsCode) {
  if (gdsCode) codes_ << gdsCode;
}

DatabaseError::DatabaseError(const QString& message, const QList<long>& codes)
    : std::runtime_error(message.toStdString()), message_(message), gdsCode_(codes.isEmpty() ? 0 : codes.front()),
      codes_(codes) {}

bool DatabaseError::connectionLost() const {
  for (long c : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_conn_lost,
                 isc_shutdown, isc_att_shutdown})
    if (hasCode(c)) return true;
  return false;
}

bool DatabaseError::openElsewhere() const { return hasCode(isc_already_opened); }

bool DatabaseError::lockConflict() const {
  for (long c : {isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_no_dup, isc_unique_key_violation})
    if (hasCode(c)) return true;
  return false;
}

DatabaseError notConnectedError() {
  return DatabaseError(QStringLiteral("Database not connected"), isc_lost_db_connection);
}

}  // namespace th
