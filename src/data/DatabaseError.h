#pragma once
// The data layer's errors: the server's (with its formatted message and codes) and its own.
#include <QList>
#include <QString>
#include <stdexcept>

namespace Firebird {
class IStatus;
}  // namespace Firebird

namespace th {

// An error from the database server (or from this layer), carrying the server's message.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message, long gdsCode = 0);
  DatabaseError(const QString& message, const QList<long>& codes);
  const QString& message() const { return message_; }
  // The first error code of the server's status, 0 for an error of this layer.
  long gdsCode() const { return gdsCode_; }
  // Every error code the status carried, in order.
  const QList<long>& codes() const { return codes_; }
  bool hasCode(long code) const { return codes_.contains(code); }
  // The connection is gone: network down, server or database shut down, or detached under us.
  bool connectionLost() const;
  // The file is held by another process of the embedded engine.
  bool openElsewhere() const;
  // Another transaction holds the row (or the key) this one tried to write.
  bool lockConflict() const;

 private:
  QString message_;
  long gdsCode_;
  QList<long> codes_;
};

// The error a Firebird status vector carries, with the server's formatted message.
DatabaseError errorFromStatus(const Firebird::IStatus* status);
// "Database not connected": raised for any use of a connection that is not attached.
DatabaseError notConnectedError();

// Raised when an update-error handler has reported a failure itself and the apply must stop
// without a second message.
class AbortError : public DatabaseError {
 public:
  AbortError() : DatabaseError(QStringLiteral("Operation aborted")) {}
};

}  // namespace th
