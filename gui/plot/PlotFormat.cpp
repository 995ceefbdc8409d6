/*
 * Converts the format records to keyed maps and back, and such maps to bytes and back. Encoding
 * nests each text format as a map inside the plot's map and leaves out absent objects. Decoding
 * starts from a new record and overwrites its defaults, checking the stored type of colours, font
 * names and nested maps. Font names and the pointers to text formats are read and replaced under a
 * mutex; the plain numbers are not.
 */
#include "gui/plot/PlotFormat.h"

#include <QDataStream>
#include <QIODevice>

namespace tavol {

namespace {

// QVariant::toFloat gives 0 for a value it cannot convert, so a caller cannot tell that case or a
// missing key from a stored 0.
float decodeFloat(const QVariantMap& a, const char* key)
{
  return a.contains(key) ? a.value(key).toFloat() : 0.0f;
}

int decodeInt(const QVariantMap& a, const char* key)
{
  return a.contains(key) ? a.value(key).toInt() : 0;
}

std::optional<QColor> decodeColor(const QVariantMap& a, const char* key)
{
  if (!a.contains(key))
    return std::nullopt;
  const QVariant v = a.value(key);
  // The type must match exactly, since QVariant would otherwise turn a string such as "red" into a
  // colour.
  if (v.typeId() != QMetaType::QColor)
    return std::nullopt;
  return v.value<QColor>();
}

std::shared_ptr<CTextFormat> decodeText(const QVariantMap& a, const char* key)
{
  // A value of another type gives null here; toMap would make it an empty map, which decodes to a
  // format of size 0.
  if (!a.contains(key) || a.value(key).typeId() != QMetaType::QVariantMap)
    return nullptr;
  return CTextFormat::decode(a.value(key).toMap());
}

}  // namespace

std::optional<QString> CTextFormat::fontName() const
{
  std::lock_guard lock(mMutex);
  return mFontName;
}

void CTextFormat::setFontName(std::optional<QString> name)
{
  std::lock_guard lock(mMutex);
  mFontName = std::move(name);
}

void CTextFormat::setBold(bool bold)
{
  // Touches bit 0 alone: style 2 (italic) becomes 3 when bold is set and 2 again when it is
  // cleared.
  mStyle = bold ? (mStyle | 1) : (mStyle & ~1);
}

void CTextFormat::setItalic(bool italic)
{
  mStyle = italic ? (mStyle | 2) : (mStyle & ~2);
}

QVariantMap CTextFormat::encode() const
{
  QVariantMap a;
  a.insert("size", mSize);
  // The accessor returns a copy made under the lock, so the name tested is the name stored even if
  // another thread replaces it meanwhile.
  if (const auto name = fontName())
    a.insert("fontName", *name);
  a.insert("style", mStyle);
  return a;
}

std::shared_ptr<CTextFormat> CTextFormat::decode(const QVariantMap& a)
{
  auto f = std::make_shared<CTextFormat>();
  f->mSize = decodeInt(a, "size");
  // Without a stored string the default name is dropped, so the record reports no name instead of
  // one the archive never held. No lock is needed, as no other thread can reach f yet.
  if (a.contains("fontName") && a.value("fontName").typeId() == QMetaType::QString)
    f->mFontName = a.value("fontName").toString();
  else
    f->mFontName.reset();
  f->mStyle = decodeInt(a, "style");
  return f;
}

CPlotFormat::CPlotFormat()
    : mLegendFormat(std::make_shared<CTextFormat>()),
      mLabelsFormat(std::make_shared<CTextFormat>()),
      mTicksFormat(std::make_shared<CTextFormat>())
{
}

std::shared_ptr<CTextFormat> CPlotFormat::legendFormat() const
{
  // The lock guards the pointer, not the fields of the format behind it. The caller's shared
  // pointer keeps that format alive after a setter replaces it.
  std::lock_guard lock(mMutex);
  return mLegendFormat;
}

std::shared_ptr<CTextFormat> CPlotFormat::labelsFormat() const
{
  std::lock_guard lock(mMutex);
  return mLabelsFormat;
}

std::shared_ptr<CTextFormat> CPlotFormat::ticksFormat() const
{
  std::lock_guard lock(mMutex);
  return mTicksFormat;
}

void CPlotFormat::setLegendFormat(std::shared_ptr<CTextFormat> f)
{
  std::lock_guard lock(mMutex);
  mLegendFormat = std::move(f);
}

void CPlotFormat::setLabelsFormat(std::shared_ptr<CTextFormat> f)
{
  std::lock_guard lock(mMutex);
  mLabelsFormat = std::move(f);
}

void CPlotFormat::setTicksFormat(std::shared_ptr<CTextFormat> f)
{
  std::lock_guard lock(mMutex);
  mTicksFormat = std::move(f);
}

QVariantMap CPlotFormat::encode() const
{
  QVariantMap a;
  a.insert("minX", minX);
  a.insert("maxX", maxX);
  a.insert("minY", minY);
  a.insert("maxY", maxY);
  a.insert("currentMinX", currentMinX);
  a.insert("currentMaxX", currentMaxX);
  a.insert("currentMinY", currentMinY);
  a.insert("currentMaxY", currentMaxY);
  a.insert("legendX", legendX);
  a.insert("legendY", legendY);
  // Taking the pointer once makes the test and the call use the same object. A null format is left
  // out and so decodes as null again.
  if (auto f = legendFormat())
    a.insert("legend", f->encode());
  if (auto f = labelsFormat())
    a.insert("labels", f->encode());
  if (auto f = ticksFormat())
    a.insert("ticks", f->encode());
  return a;
}

std::unique_ptr<CPlotFormat> CPlotFormat::decode(const QVariantMap& a)
{
  // The constructor's defaults do not survive decoding: an archive without "maxX" gives 0, not 1,
  // and one without "legend" gives a null legend format.
  auto f = std::make_unique<CPlotFormat>();
  f->minX = decodeFloat(a, "minX");
  f->maxX = decodeFloat(a, "maxX");
  f->minY = decodeFloat(a, "minY");
  f->maxY = decodeFloat(a, "maxY");
  f->currentMinX = decodeFloat(a, "currentMinX");
  f->currentMaxX = decodeFloat(a, "currentMaxX");
  f->currentMinY = decodeFloat(a, "currentMinY");
  f->currentMaxY = decodeFloat(a, "currentMaxY");
  f->legendX = decodeFloat(a, "legendX");
  f->legendY = decodeFloat(a, "legendY");
  f->setLegendFormat(decodeText(a, "legend"));
  f->setLabelsFormat(decodeText(a, "labels"));
  f->setTicksFormat(decodeText(a, "ticks"));
  return f;
}

std::unique_ptr<CCurveFormat> CCurveFormat::copy() const
{
  auto c = std::make_unique<CCurveFormat>();
  c->size = size;
  c->color = color;
  return c;
}

QVariantMap CCurveFormat::encode() const
{
  QVariantMap a;
  a.insert("size", size);
  if (color)
    a.insert("color", *color);
  return a;
}

std::unique_ptr<CCurveFormat> CCurveFormat::decode(const QVariantMap& a)
{
  auto f = std::make_unique<CCurveFormat>();
  // A missing size becomes 0, not the default 1, and a missing colour becomes none, not red.
  f->size = decodeInt(a, "size");
  f->color = decodeColor(a, "color");
  return f;
}

std::unique_ptr<CPointFormat> CPointFormat::copy() const
{
  auto c = std::make_unique<CPointFormat>();
  c->size = size;
  c->color = color;
  c->selector = selector;
  return c;
}

QVariantMap CPointFormat::encode() const
{
  QVariantMap a;
  a.insert("size", size);
  if (color)
    a.insert("color", *color);
  a.insert("selector", selector);
  return a;
}

std::unique_ptr<CPointFormat> CPointFormat::decode(const QVariantMap& a)
{
  auto f = std::make_unique<CPointFormat>();
  f->size = decodeInt(a, "size");
  f->color = decodeColor(a, "color");
  f->selector = decodeInt(a, "selector");
  return f;
}

QByteArray archiveBytes(const QVariantMap& archive)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // Pins the encoding whatever Qt release runs the program; archiveFromBytes must set the same
  // version.
  out.setVersion(QDataStream::Qt_6_0);
  out << archive;
  return bytes;
}

QVariantMap archiveFromBytes(const QByteArray& bytes)
{
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  QVariantMap archive;
  in >> archive;
  // Truncated data sets the status, and so does an empty byte string, because even the map's entry
  // count cannot be read from it.
  if (in.status() != QDataStream::Ok)
    return {};
  return archive;
}

}  // namespace tavol
