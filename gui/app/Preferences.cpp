/*
 * Reads and writes preferences directly in a QSettings store and caches nothing, so each getter
 * sees the store's present content. The water model is kept by name and becomes a number only
 * here; colours are written as text. Call setValuesByDefault to fill absent keys; a second call
 * finds them present and changes nothing.
 */
#include "gui/app/Preferences.h"

#include "gui/app/WaterModels.h"

namespace tavol {

Preferences::Preferences(QSettings* settings)
    : mSettings(settings ? settings : new QSettings), mOwnsSettings(settings == nullptr)
{
}

// Deletes only a store the constructor made itself; a store handed in must outlive this object.
Preferences::~Preferences()
{
  if (mOwnsSettings)
    delete mSettings;
}

QStringList Preferences::setValuesByDefault()
{
  QStringList notes;
  // The test is for presence, so a present but unreadable value stays stored and is replaced only
  // on reading.
  if (!settings().contains(kPlotAreaKey)) {
    setColor(kPlotAreaKey, Qt::white);
    notes << QStringLiteral("white color for back color");
  }
  if (!settings().contains(kMarginAreaKey)) {
    setColor(kMarginAreaKey, Qt::white);
    notes << QStringLiteral("white color for margin color");
  }
  if (!settings().contains(kEosKey))
    settings().setValue(kEosKey, QString::fromLatin1(waterModelStoredName(kReferenceWaterModel)));
  return notes;
}

int Preferences::getEquationNumber() const
{
  const QVariant v = settings().value(kEosKey);
  if (!v.isValid() || v.typeId() != QMetaType::QString)
    return kReferenceWaterModel;
  return waterModelNumberOfName(v.toString().toStdString());
}

void Preferences::setEquationNumber(int number)
{
  // Number 0, negatives and kWaterModelCount or above end as the reference model.
  const int stored = number >= 1 && number < kWaterModelCount ? number : kReferenceWaterModel;
  settings().setValue(kEosKey, QString::fromLatin1(waterModelStoredName(stored)));
}

QColor Preferences::color(const char* key) const
{
  const QVariant v = settings().value(QLatin1String(key));
  // A colour stored as a QColor is accepted as well as the text that setColor writes.
  if (v.typeId() == QMetaType::QColor) {
    const QColor c = v.value<QColor>();
    if (c.isValid())
      return c;
  } else if (v.typeId() == QMetaType::QString) {
    const QColor c = QColor::fromString(v.toString());
    if (c.isValid())
      return c;
  }
  return Qt::white;
}

void Preferences::setColor(const char* key, const QColor& color)
{
  settings().setValue(QLatin1String(key), color.name(QColor::HexRgb));
}

}  // namespace tavol
