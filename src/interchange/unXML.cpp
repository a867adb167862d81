#include "interchange/unXML.h"

#include "data/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "data/Database.h"
#include "data/DatabaseFiles.h"

namespace th {

namespace {

QString fileText(const QString& fileName) { return QStringLiteral("\"%1\"").arg(QFileInfo(fileName).fileName()); }

// The database keeps times to a ten-thousandth of a second; a document carries them exactly so.
constexpr qint64 kTicksPerSecond = 10000;
constexpr double kTicksPerDay = 864000000.0;

// Our own form, "2024-01-13", "2024-01-13T10:31:05", "2024-01-13T10:31:05.25", or nothing.
std::optional<TDateTime> readOurs(const QString& t, bool timeOnly) {
  static const QRegularExpression full(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,4}))?)?)?$"));
  static const QRegularExpression time(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,4}))?)?$"));
  const QRegularExpressionMatch m = (timeOnly ? time : full).match(t);
  if (!m.hasMatch()) return std::nullopt;
  int day = 0;
  int at = 1;
  if (!timeOnly) {
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) return std::nullopt;
    day = static_cast<int>(fromQDate(d));
    at = 4;
    if (m.captured(4).isEmpty()) return day;
  }
  const int h = m.captured(at).toInt(), mi = m.captured(at + 1).toInt(), sec = m.captured(at + 2).toInt();
  if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
  const qint64 fraction = m.captured(at + 3).leftJustified(4, u'0').toLongLong();
  const qint64 ticks = (h * 3600LL + mi * 60LL + sec) * kTicksPerSecond + fraction;
  return day + ticks / kTicksPerDay;
}

std::optional<QDateTime> readDateTime(const QString& t) {
  const QLocale loc;
  const QString shortDate = loc.dateFormat(QLocale::ShortFormat);
  std::optional<QDateTime> found;
  for (const QString& f : {shortDate + u' ' + loc.timeFormat(QLocale::LongFormat),
                           shortDate + u' ' + loc.timeFormat(QLocale::ShortFormat), shortDate + QStringLiteral(" HH:mm:ss"),
                           shortDate + QStringLiteral(" H:mm:ss"), shortDate + QStringLiteral(" HH:mm")}) {
    const QDateTime d = loc.toDateTime(t, f);
    if (d.isValid()) {
      found = d;
      break;
    }
  }
  if (!found) {
    const QDate d = loc.toDate(t, shortDate);
    if (d.isValid()) found = QDateTime(d, QTime(0, 0));
  }
  // A two-digit year reads as 19yy; a date that far back is taken as the nearer century, so a
  // 2024 match does not land in 1924.
  if (found && !shortDate.contains(QLatin1String("yyyy")) && found->date().year() + 100 <= QDate::currentDate().year() + 20)
    found = found->addYears(100);
  return found;
}

std::optional<QTime> readTime(const QString& t) {
  const QLocale loc;
  for (const QString& f : {loc.timeFormat(QLocale::LongFormat), loc.timeFormat(QLocale::ShortFormat)}) {
    const QTime d = loc.toTime(t, f);
    if (d.isValid()) return d;
  }
  return std::nullopt;
}

// "10:31:05", with ".25" when it has parts of a second.
QString timeText(qint64 ticks) {
  const qint64 secs = ticks / kTicksPerSecond, fraction = ticks % kTicksPerSecond;
  QString text = QStringLiteral("%1:%2:%3")
                     .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                     .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(secs % 60, 2, 10, QLatin1Char('0'));
  if (fraction) {
    QString f = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (f.endsWith(u'0')) f.chop(1);
    text += u'.' + f;
  }
  return text;
}

// Whole days and ticks of the day, rounded as the database rounds.
std::pair<qint64, qint64> split(TDateTime t) {
  qint64 days = static_cast<qint64>(std::floor(t));
  qint64 ticks = std::llround((t - static_cast<double>(days)) * kTicksPerDay);
  if (ticks >= static_cast<qint64>(kTicksPerDay)) {
    ticks -= static_cast<qint64>(kTicksPerDay);
    ++days;
  }
  return {days, ticks};
}

}  // namespace

// ---- Value encodings ----------------------------------------------------------------------
QString EncodeXMLDateTime(std::optional<TDateTime> t) {
  if (!t) return QString();
  const auto [days, ticks] = split(*t);
  int y, mo, d;
  decodeDate(static_cast<TDateTime>(days), y, mo, d);
  QString text = QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(mo, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
  if (ticks) text += u'T' + timeText(ticks);
  return text;
}

QString EncodeXMLTime(std::optional<TDateTime> t) { return t ? timeText(split(*t).second) : QString(); }

QString EncodeXMLDecimal(double v) { return QString::number(v, 'g', 15); }

QString EncodeXMLBase64(const QByteArray& bytes) {
  const QByteArray b = bytes.toBase64();
  QString out;
  out.reserve(b.size() + b.size() / 76 * 2);
  for (qsizetype i = 0; i < b.size(); i += 76) {
    if (i) out += QStringLiteral("\r\n");
    out += QString::fromLatin1(b.mid(i, 76));
  }
  return out;
}

std::optional<TDateTime> DecodeXMLDateTime(const QString& text, bool* ok) {
  *ok = true;
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (const auto ours = readOurs(t, false)) return ours;
  const auto d = readDateTime(t);
  if (!d) {
    *ok = false;
    return std::nullopt;
  }
  return fromQDateTime(*d);
}

std::optional<TDateTime> DecodeXMLTime(const QString& text, bool* ok) {
  *ok = true;
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (const auto ours = readOurs(t, true)) return ours;
  // A full date-time is taken for its time of day.
  if (const auto full = readOurs(t, false)) return timePart(*full);
  if (const auto time = readTime(t)) return timePart(encodeTime(time->hour(), time->minute(), time->second(), time->msec()));
  if (const auto d = readDateTime(t)) return timePart(fromQDateTime(*d));
  *ok = false;
  return std::nullopt;
}

std::optional<double> DecodeXMLDecimal(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  double v = QLocale::c().toDouble(t, &ok);
  if (!ok) v = QLocale().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<QByteArray> DecodeXMLBase64(const QString& text) {
  QByteArray b = text.toLatin1();
  b.removeIf([](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; });
  auto r = QByteArray::fromBase64Encoding(b, QByteArray::AbortOnBase64DecodingErrors);
  if (!r) return std::nullopt;
  return *r;
}

QString EchoedValue(const QString& text) {
  constexpr int kShown = 40;
  if (text.size() <= kShown) return text;
  return text.left(kShown) + QStringLiteral("... (%1 characters)").arg(text.size());
}

// ---- Nodes ----------------------------------------------------------------------------------
QString TXMLNode::path(const QString& childName) const {
  QStringList parts;
  for (QDomElement e = e_; !e.isNull(); e = e.parentNode().toElement()) {
    QString part = e.tagName();
    const QDomElement parent = e.parentNode().toElement();
    if (!parent.isNull()) {
      int index = 0, count = 0;
      for (QDomElement s = parent.firstChildElement(part); !s.isNull(); s = s.nextSiblingElement(part)) {
        ++count;
        if (s == e) index = count;
      }
      if (count > 1) part += QStringLiteral("[%1]").arg(index);
    }
    parts.prepend(part);
  }
  if (!childName.isEmpty()) parts << childName;
  return parts.join(u'/');
}

QDomElement TXMLNode::find(const QString& name) const { return e_.firstChildElement(name); }

QDomElement TXMLNode::child(const QString& name) const {
  QDomElement c = find(name);
  if (c.isNull()) {
    c = e_.ownerDocument().createElement(name);
    QDomElement parent = e_;
    parent.appendChild(c);
  }
  return c;
}

QString TXMLNode::text(const QString& name) const { return find(name).text(); }

void TXMLNode::setText(const QString& name, const QString& v) const {
  // A character XML cannot hold would make a document no reader takes back: refused here, naming
  // the element, before anything is written.
  if (const qsizetype bad = FirstControlChar(v); bad >= 0)
    throw XmlError(QStringLiteral("The text of %1 holds a control character (code %2) that a match document cannot carry; "
                                  "remove it and export again")
                       .arg(path(name))
                       .arg(v.at(bad).unicode()));
  QDomElement c = child(name);
  while (!c.firstChild().isNull()) c.removeChild(c.firstChild());
  if (v.isEmpty()) return;
  // A text of blanks alone would be dropped by the reader as layout; kept in a CDATA section.
  if (v.trimmed().isEmpty())
    c.appendChild(e_.ownerDocument().createCDATASection(v));
  else
    c.appendChild(e_.ownerDocument().createTextNode(v));
}

qint64 TXMLNode::integer(const QString& name) const {
  const QDomElement c = find(name);
  if (c.isNull()) throw XmlError(QStringLiteral("The element %1 is missing").arg(path(name)));
  const QString t = c.text().trimmed();
  if (t.isEmpty()) throw XmlError(QStringLiteral("The element %1 is empty").arg(path(name)));
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  // Columns are 32-bit integers: anything wider would be stored wrong.
  if (!ok || v < INT32_MIN || v > INT32_MAX)
    throw XmlError(QStringLiteral("\"%1\" is not a valid integer value in %2").arg(EchoedValue(t), path(name)));
  return v;
}

qint64 TXMLNode::integerIn(const QString& name, qint64 lo, qint64 hi) const {
  const qint64 v = integer(name);
  if (v < lo || v > hi)
    throw XmlError(QStringLiteral("The element %1 holds %2; it must be from %3 to %4").arg(path(name)).arg(v).arg(lo).arg(hi));
  return v;
}

void TXMLNode::setInteger(const QString& name, qint64 v) const { setText(name, QString::number(v)); }

double TXMLNode::decimal(const QString& name) const {
  const QDomElement c = find(name);
  if (c.isNull()) throw XmlError(QStringLiteral("The element %1 is missing").arg(path(name)));
  const QString t = c.text().trimmed();
  if (t.isEmpty()) throw XmlError(QStringLiteral("The element %1 is empty").arg(path(name)));
  const auto v = DecodeXMLDecimal(t);
  if (!v) throw XmlError(QStringLiteral("\"%1\" is not a valid floating point value in %2").arg(EchoedValue(t), path(name)));
  return *v;
}

void TXMLNode::setDecimal(const QString& name, double v) const { setText(name, EncodeXMLDecimal(v)); }

std::optional<TDateTime> TXMLNode::dateTime(const QString& name) const {
  const QString t = text(name);
  bool ok = true;
  const auto v = DecodeXMLDateTime(t, &ok);
  if (!ok) throw XmlError(QStringLiteral("\"%1\" is not a valid date and time in %2").arg(EchoedValue(t.trimmed()), path(name)));
  return v;
}

void TXMLNode::setDateTime(const QString& name, std::optional<TDateTime> v) const {
  setText(name, EncodeXMLDateTime(v));
}

std::optional<TDateTime> TXMLNode::timeOfDay(const QString& name) const {
  const QString t = text(name);
  bool ok = true;
  const auto v = DecodeXMLTime(t, &ok);
  if (!ok) throw XmlError(QStringLiteral("\"%1\" is not a valid time in %2").arg(EchoedValue(t.trimmed()), path(name)));
  return v;
}

void TXMLNode::setTimeOfDay(const QString& name, std::optional<TDateTime> v) const {
  setText(name, EncodeXMLTime(v));
}

QByteArray TXMLNode::base64(const QString& name) const {
  const QDomElement c = find(name);
  if (c.isNull()) return QByteArray();
  const auto v = DecodeXMLBase64(c.text());
  if (!v) throw XmlError(QStringLiteral("The element %1 is not valid base64").arg(path(name)));
  return *v;
}

void TXMLNode::setBase64(const QString& name, const QByteArray& v) const {
  if (v.isEmpty()) {
    QDomElement c = find(name);
    if (!c.isNull()) {
      QDomElement parent = e_;
      parent.removeChild(c);
    }
    return;
  }
  setText(name, EncodeXMLBase64(v));
}

// ---- Document -------------------------------------------------------------------------------
TXMLMatchDocument::TXMLMatchDocument() {
  doc_.appendChild(doc_.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")));
  doc_.appendChild(doc_.createElement(QStringLiteral("Match")));
}

TXMLMatchDocument TXMLMatchDocument::Load(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw XmlError(QStringLiteral("Cannot open the file %1 - %2").arg(fileText(fileName), f.errorString()));
  if (f.size() > kMaxMatchDocumentBytes)
    throw XmlError(QStringLiteral("The file %1 is too large for a match document (%2 MB; at most %3 MB)")
                       .arg(fileText(fileName))
                       .arg(f.size() / (1024 * 1024))
                       .arg(kMaxMatchDocumentBytes / (1024 * 1024)));
  // Read at most one byte past the limit: a file that grows meanwhile is refused as well.
  const QByteArray bytes = f.read(kMaxMatchDocumentBytes + 1);
  if (f.error() != QFileDevice::NoError)
    throw XmlError(QStringLiteral("Cannot read the file %1 - %2").arg(fileText(fileName), f.errorString()));
  if (bytes.size() > kMaxMatchDocumentBytes)
    throw XmlError(QStringLiteral("The file %1 is too large for a match document").arg(fileText(fileName)));
  try {
    return Parse(bytes);
  } catch (const XmlError& e) {
    throw XmlError(QStringLiteral("The file %1 %2").arg(fileText(fileName), e.message()));
  }
}

TXMLMatchDocument TXMLMatchDocument::Parse(const QByteArray& bytes) {
  // A first pass with the stream reader: a document type declaration is refused before the DOM
  // sees anything, so no entity is expanded and no outside file is read.
  QXmlStreamReader r(bytes);
  bool root = false;
  int depth = 0;
  while (!r.atEnd()) {
    const auto token = r.readNext();
    // Deep nesting is refused as soon as it is seen: no match document goes past a few levels,
    // and the DOM would spend time with the square of the depth on it.
    if (token == QXmlStreamReader::StartElement && ++depth > kMaxMatchDocumentDepth)
      throw XmlError(QStringLiteral("is not a match document: its elements are nested more than %1 deep (line %2)")
                         .arg(kMaxMatchDocumentDepth)
                         .arg(r.lineNumber()));
    if (token == QXmlStreamReader::EndElement) --depth;
    if (token == QXmlStreamReader::DTD)
      throw XmlError(QStringLiteral("is not a match document: it has a document type declaration"));
    if (token == QXmlStreamReader::EntityReference)
      throw XmlError(QStringLiteral("is not a match document: it refers to an entity"));
    if (token == QXmlStreamReader::StartElement && !root) {
      root = true;
      if (r.name() != QLatin1String("Match"))
        throw XmlError(QStringLiteral("is not a match document: its root element is <%1>, not <Match>").arg(EchoedValue(r.name().toString())));
    }
  }
  if (r.hasError())
    throw XmlError(QStringLiteral("is not a readable XML document (line %1, column %2: %3)")
                       .arg(r.lineNumber())
                       .arg(r.columnNumber())
                       .arg(r.errorString()));
  if (!root) throw XmlError(QStringLiteral("is not a match document: it has no <Match> element"));
  TXMLMatchDocument d;
  d.doc_ = QDomDocument();
  QString message;
  int line = 0, column = 0;
  if (!d.doc_.setContent(bytes, &message, &line, &column))
    throw XmlError(QStringLiteral("is not a readable XML document (line %1, column %2: %3)")
                       .arg(line)
                       .arg(column)
                       .arg(message));
  return d;
}

QByteArray TXMLMatchDocument::toBytes() const { return doc_.toByteArray(2); }

void TXMLMatchDocument::Save(const QString& fileName) const {
  // Players' addresses and telephone numbers: the owner's only.
  const QString failure = WriteWholeFile(fileName, toBytes(), FileAccess::OwnerOnly);
  if (!failure.isEmpty()) throw XmlError(QStringLiteral("Cannot write the file %1 - %2").arg(fileText(fileName), failure));
}

}  // namespace th
