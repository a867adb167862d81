#pragma once
// A transaction of a connection: the connection's long-running one, ended only retaining, or
// a short one of its own.
namespace Firebird {
class ITransaction;
}  // namespace Firebird

namespace th {

class Connection;

class Transaction {
 public:
  // A transaction that waits at most a few seconds for a row another one holds; or, with
  // `wait` false, one that is refused at once.
  explicit Transaction(Connection& conn, bool wait = true);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void start();
  bool active() const { return tra_ != nullptr; }
  void commitRetaining();
  void rollbackRetaining();
  void commit();
  void rollback();
  // Drops the handle of a transaction whose connection is lost, without a word to the server.
  void forget();

  Connection& connection() const { return conn_; }
  Firebird::ITransaction* handle();

 private:
  Connection& conn_;
  bool wait_ = true;
  Firebird::ITransaction* tra_ = nullptr;
};

}  // namespace th
