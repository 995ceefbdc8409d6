#pragma once
// Value records describing the look of a plot so that it can be stored with keyed coding and
// applied again: CPlotFormat (default and displayed ranges, legend position, three text
// formats), CTextFormat (font name, size, style bits: 1 bold, 2 italic), CCurveFormat (line
// size and colour) and CPointFormat (size, colour, marker type).
//
// Keyed coding uses a QVariantMap per record with the keys of the records below; a key that
// the archive lacks decodes as 0 for a number and as nothing for an object.
#include <QColor>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <mutex>
#include <optional>

namespace tavol {

class CTextFormat {
public:
  CTextFormat() = default;
  CTextFormat(const CTextFormat&) = delete;
  CTextFormat& operator=(const CTextFormat&) = delete;

  // The font name; nothing when decoded from an archive without one.
  std::optional<QString> fontName() const;
  void setFontName(std::optional<QString> name);
  int size() const { return mSize; }
  void setSize(int size) { mSize = size; }
  int style() const { return mStyle; }
  void setStyle(int style) { mStyle = style; }
  void setBold(bool bold);
  void setItalic(bool italic);
  int isBold() const { return mStyle & 1; }
  int isItalic() const { return (mStyle >> 1) & 1; }

  // Keys in order: "size" (int), "fontName" (string), "style" (int).
  QVariantMap encode() const;
  static std::shared_ptr<CTextFormat> decode(const QVariantMap& archive);

private:
  mutable std::mutex mMutex;  // the name is read and replaced atomically
  std::optional<QString> mFontName = QStringLiteral("Arial");
  int mSize = 10;
  int mStyle = 0;
};

class CPlotFormat {
public:
  CPlotFormat();
  CPlotFormat(const CPlotFormat&) = delete;
  CPlotFormat& operator=(const CPlotFormat&) = delete;

  float minX = 0, minY = 0, maxX = 1, maxY = 1;
  float currentMinX = 0, currentMaxX = 1, currentMinY = 0, currentMaxY = 1;
  float legendX = 0, legendY = 0;

  std::shared_ptr<CTextFormat> legendFormat() const;
  std::shared_ptr<CTextFormat> labelsFormat() const;
  std::shared_ptr<CTextFormat> ticksFormat() const;
  void setLegendFormat(std::shared_ptr<CTextFormat> f);
  void setLabelsFormat(std::shared_ptr<CTextFormat> f);
  void setTicksFormat(std::shared_ptr<CTextFormat> f);

  // Keys in order: "minX", "maxX", "minY", "maxY", "currentMinX", "currentMaxX",
  // "currentMinY", "currentMaxY", "legendX", "legendY" (floats); "legend", "labels", "ticks"
  // (text formats).
  QVariantMap encode() const;
  static std::unique_ptr<CPlotFormat> decode(const QVariantMap& archive);

private:
  mutable std::mutex mMutex;
  std::shared_ptr<CTextFormat> mLegendFormat, mLabelsFormat, mTicksFormat;
};

class CCurveFormat {
public:
  int size = 1;
  std::optional<QColor> color = QColor(Qt::red);

  std::unique_ptr<CCurveFormat> copy() const;
  // Keys: "size" (int), "color" (colour).
  QVariantMap encode() const;
  static std::unique_ptr<CCurveFormat> decode(const QVariantMap& archive);
};

class CPointFormat {
public:
  int size = 3;
  std::optional<QColor> color = QColor(Qt::red);
  int selector = 3;

  std::unique_ptr<CPointFormat> copy() const;
  // Keys: "size" (int), "color" (colour), "selector" (int).
  QVariantMap encode() const;
  static std::unique_ptr<CPointFormat> decode(const QVariantMap& archive);
};

// An archive as bytes (a QDataStream of the map) and back; an unreadable byte string gives an
// empty archive.
QByteArray archiveBytes(const QVariantMap& archive);
QVariantMap archiveFromBytes(const QByteArray& bytes);

}  // namespace tavol
