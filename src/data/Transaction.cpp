#include "data/Transaction.h"

#include "data/Connection.h"
#include "data/FirebirdApi.h"

namespace th {

using namespace fbapi;

Transaction::Transaction(Connection& conn, bool wait) : conn_(conn), wait_(wait) {}

Transaction::~Transaction() {
  if (tra_) {
    try {
      Status st;
      tra_->rollback(&st);
    } catch (...) {
    }
    if (tra_) tra_->release();
    tra_ = nullptr;
  }
}

void Transaction::start() {
  if (tra_) return;
  if (!conn_.connected()) throw notConnectedError();
  guarded([&] {
    Status st;
    Firebird::IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&st, conn_.writable() ? isc_tpb_write : isc_tpb_read);
    tpb->insertTag(&st, isc_tpb_read_committed);
    tpb->insertTag(&st, isc_tpb_rec_version);
    if (wait_) {
      tpb->insertTag(&st, isc_tpb_wait);
      // A second workstation holding a row makes us wait a little, never for ever.
      tpb->insertInt(&st, isc_tpb_lock_timeout, 10);
    } else {
      tpb->insertTag(&st, isc_tpb_nowait);
    }
    tra_ = conn_.handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    tpb->dispose();
  });
}

void Transaction::forget() {
  if (tra_) tra_->release();
  tra_ = nullptr;
}

Firebird::ITransaction* Transaction::handle() {
  if (!tra_) start();
  return tra_;
}

void Transaction::commitRetaining() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->commitRetaining(&st);
  });
}

void Transaction::rollbackRetaining() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->rollbackRetaining(&st);
  });
}

void Transaction::commit() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->commit(&st);
  });
  tra_ = nullptr;
}

void Transaction::rollback() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->rollback(&st);
  });
  tra_ = nullptr;
}

}  // namespace th
