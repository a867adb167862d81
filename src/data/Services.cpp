#include "data/Services.h"

#include <firebird/Interface.h>

#include <QFile>

#include "data/Database.h"

namespace th {

namespace {

Firebird::IMaster* master() { return Firebird::fb_get_master_interface(); }

// Runs f with a throwing status; a Firebird error comes out as a DatabaseError.
template <class F>
void call(F&& f) {
  Firebird::ThrowStatusWrapper st(master()->getStatus());
  try {
    f(&st);
  } catch (const Firebird::FbException& e) {
    DatabaseError error = errorFromStatus(e.getStatus());
    st.dispose();
    throw error;
  }
  st.dispose();
}

QByteArray pathBytes(const QString& database, const QString& path) {
  return isServerDatabase(database) ? path.toUtf8() : QFile::encodeName(path);
}

int vaxInteger(const unsigned char* p, int length) {
  int v = 0;
  for (int i = length - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

QString servicePath(const QString& database) {
  if (!isServerDatabase(database)) return database;
  return database.mid(database.indexOf(u':') + 1);
}

ServiceManager::~ServiceManager() {
  try {
    detach();
  } catch (...) {
  }
}

void ServiceManager::attach(const QString& database, const QString& user, const QString& password) {
  detach();
  ensureEngineEnvironment();
  serverPart_ = isServerDatabase(database) ? database.left(database.indexOf(u':') + 1) : QString();
  const QByteArray name = (serverPart_ + QStringLiteral("service_mgr")).toUtf8();
  call([&](Firebird::ThrowStatusWrapper* st) {
    Firebird::IXpbBuilder* spb = master()->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    Firebird::IProvider* prov = master()->getDispatcher();
    try {
      spb->insertString(st, isc_spb_user_name, user.toUtf8().constData());
      spb->insertString(st, isc_spb_password, password.toUtf8().constData());
      svc_ = prov->attachServiceManager(st, name.constData(), spb->getBufferLength(st), spb->getBuffer(st));
    } catch (...) {
      spb->dispose();
      prov->release();
      throw;
    }
    spb->dispose();
    prov->release();
  });
}

void ServiceManager::detach() {
  if (!svc_) return;
  Firebird::IService* s = svc_;
  svc_ = nullptr;
  call([&](Firebird::ThrowStatusWrapper* st) { s->detach(st); });
}

void ServiceManager::startBackup(const QString& database, const QString& backupFile) {
  if (!svc_) throw DatabaseError(QStringLiteral("Not attached to the service manager"));
  call([&](Firebird::ThrowStatusWrapper* st) {
    Firebird::IXpbBuilder* spb = master()->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    try {
      spb->insertTag(st, isc_action_svc_backup);
      spb->insertString(st, isc_spb_dbname, pathBytes(database, servicePath(database)).constData());
      spb->insertString(st, isc_spb_bkp_file, pathBytes(database, backupFile).constData());
      svc_->start(st, spb->getBufferLength(st), spb->getBuffer(st));
    } catch (...) {
      spb->dispose();
      throw;
    }
    spb->dispose();
  });
}

void ServiceManager::startRestore(const QString& backupFile, const QString& database, int pageSize, int pageBuffers,
                                  bool verbose) {
  if (!svc_) throw DatabaseError(QStringLiteral("Not attached to the service manager"));
  call([&](Firebird::ThrowStatusWrapper* st) {
    Firebird::IXpbBuilder* spb = master()->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    try {
      spb->insertTag(st, isc_action_svc_restore);
      spb->insertString(st, isc_spb_bkp_file, pathBytes(database, backupFile).constData());
      spb->insertString(st, isc_spb_dbname, pathBytes(database, servicePath(database)).constData());
      spb->insertInt(st, isc_spb_options, isc_spb_res_create | isc_spb_res_one_at_a_time);
      spb->insertInt(st, isc_spb_res_page_size, pageSize);
      spb->insertInt(st, isc_spb_res_buffers, pageBuffers);
      if (verbose) spb->insertTag(st, isc_spb_verbose);
      svc_->start(st, spb->getBufferLength(st), spb->getBuffer(st));
    } catch (...) {
      spb->dispose();
      throw;
    }
    spb->dispose();
  });
}

bool ServiceManager::nextLine(QString& line, bool& timedOut, int timeoutSeconds) {
  if (!svc_) throw DatabaseError(QStringLiteral("Not attached to the service manager"));
  line.clear();
  timedOut = false;
  const unsigned char send[] = {isc_info_svc_timeout, 4, 0, static_cast<unsigned char>(timeoutSeconds & 0xff),
                                static_cast<unsigned char>((timeoutSeconds >> 8) & 0xff), 0, 0};
  const unsigned char receive[] = {isc_info_svc_line};
  unsigned char buffer[16384];
  call([&](Firebird::ThrowStatusWrapper* st) {
    svc_->query(st, timeoutSeconds > 0 ? sizeof(send) : 0, send, sizeof(receive), receive, sizeof(buffer), buffer);
  });
  bool gotLine = false;
  for (const unsigned char* p = buffer; p < buffer + sizeof(buffer) && *p != isc_info_end;) {
    const unsigned char item = *p++;
    if (item == isc_info_svc_line) {
      const int len = vaxInteger(p, 2);
      p += 2;
      line = QString::fromUtf8(reinterpret_cast<const char*>(p), len);
      p += len;
      gotLine = len > 0;
    } else if (item == isc_info_svc_timeout) {
      timedOut = true;
    } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
      timedOut = true;  // more to come: ask again
    } else {
      break;
    }
  }
  return gotLine || timedOut;
}

}  // namespace th
