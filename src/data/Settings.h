#pragma once
// The settings store: a machine store and a user store of string values under one key, with
// case-insensitive value names. TALLYHAWK_SETTINGS_DIR relocates both files, so that tests and
// portable installs never touch a user's own.
#include <QString>

namespace th {

enum class Hive { Machine = 0, User = 1 };

class Settings {
 public:
  // The key every value lives under.
  static QString key();
  // Folder holding the two stores.
  static QString folder();
  static QString filePath(Hive hive);

  // A value that does not exist reads as the empty string. Each call opens the store, creating
  // it when missing, and closes it again.
  static QString read(Hive hive, const QString& name);
  static void write(Hive hive, const QString& name, const QString& value);
};

// Machine setting holding the connection password; it defaults to the program's fixed one.
QString connectionPassword();
QString connectionUser();

}  // namespace th
