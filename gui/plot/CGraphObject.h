#pragma once
// Base of everything a plot view draws inside its plot area: curves, markers, marker series,
// texts and the legend. It holds what they share (name, colour, marker type, size, the tool
// size factor that sets line widths and marker sizes, selection flags, the path drawn last
// for hit tests and bounds, the caller's reference object, the owning plot view and the
// colour cousins whose colour follows this one) and builds the marker shapes.
//
// Graph objects are shared between a view, its legend and the caller through std::shared_ptr;
// colour cousins are weak references, so a destroyed object simply drops out of their lists.
// Drawing and hit tests work in view coordinates (points, y upwards).
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace tavol {

class CPlotView;

class CGraphObject : public std::enable_shared_from_this<CGraphObject> {
public:
  // The exact class of an object (what the legend and the menus test), not its base classes.
  enum class Kind {
    Object, Curve, Point, StringPoint, PointCurve, StringPointCurve, Text, Legend, Area
  };

  CGraphObject();
  virtual ~CGraphObject();
  CGraphObject(const CGraphObject&) = delete;
  CGraphObject& operator=(const CGraphObject&) = delete;

  virtual Kind kind() const { return Kind::Object; }
  // A new object of the same class with the name, size, marker type and colour; selection
  // flags, tool size factor, plot view, path, cousins and reference object start afresh.
  virtual std::shared_ptr<CGraphObject> copy() const;

  // Keyed coding, for the archive records of PlotFormat.h: the protocol carries no data.
  // Encoding writes no key; decoding reads none and gives an object of the class as created.
  QVariantMap encode() const { return {}; }
  template <class Object>
  static std::shared_ptr<Object> decode(const QVariantMap&)
  {
    return std::make_shared<Object>();
  }

  // Properties
  void setName(const QString& name) { mName = name; }
  const QString& name() const { return mName; }  // null when the object has no name
  void setSize(float size) { mSize = size; }
  float size() const { return mSize; }
  void setSelector(int selector) { mSelector = selector; }
  int selector() const { return mSelector; }
  void setReferenceObject(std::any object) { mReferenceObject = std::move(object); }
  const std::any& referenceObject() const { return mReferenceObject; }
  bool hasReferenceObject() const { return mReferenceObject.has_value(); }
  void setPlotView(CPlotView* view);
  CPlotView* getPlotView() const;
  void setSelectable(bool selectable) { mSelectable = selectable; }
  bool isSelectable() const { return mSelectable; }
  // Highlights only a selectable object; on any other the call changes nothing.
  void setHilited(bool hilited);
  bool isHilited() const { return mHilited; }
  void setHidden(bool hidden) { mHidden = hidden; }
  bool isHidden() const { return mHidden; }
  void setToolSizeFactor(float factor) { mToolSizeFactor = factor; }
  float getToolSizeFactor() const { return mToolSizeFactor; }
  void increaseToolSizeFactor() { mToolSizeFactor += 1.0f; }
  void decreaseToolSizeFactor() { mToolSizeFactor -= 1.0f; }

  // Colour: setColor applies the colour here and then to every cousin (one level only);
  // applyColor and the component setter change this object alone.
  void setColor(const QColor& color);
  void applyColor(const QColor& color);
  void setColor(float red, float green, float blue);
  const std::optional<QColor>& color() const { return mColor; }
  const std::optional<QColor>& getColor() const { return mColor; }
  // A component times 65535, truncated (0 without a colour).
  int getRed() const;
  int getGreen() const;
  int getBlue() const;

  void setColorCousinship(const std::shared_ptr<CGraphObject>& other);
  void breakCousinship(const std::shared_ptr<CGraphObject>& other);
  void addColorCousin(const std::shared_ptr<CGraphObject>& other);
  void removeColorCousin(const std::shared_ptr<CGraphObject>& other);
  // The cousins still alive, in list order.
  std::vector<std::shared_ptr<CGraphObject>> colorCousins() const;

  // Drawing in view coordinates; the base draws nothing.
  virtual void render(QPainter& painter);
  // True when the point (view coordinates) lies inside the last drawn path (non-zero winding)
  // of a visible, selectable object.
  virtual bool isHit(const QPointF& point);
  // Bounding box of the last drawn path; the zero rectangle before any drawing.
  virtual QRectF getBounds() const;
  const std::optional<QPainterPath>& path() const { return mPath; }

  // Marker shape of a type at a plot position (converted through the plot view) or at a view
  // position (see MarkerShape.h).
  QPainterPath constructPoint(int type, float halfWidth, float halfHeight, float x, float y) const;
  static QPainterPath constructPoint0(int type, float halfWidth, float halfHeight, float x,
                                      float y);

protected:
  // Sets the base fields of a fresh copy (name, size, marker type, colour).
  void copyBaseInto(CGraphObject& copy) const;
  // Makes the object's colour, when it has one, the painter's current colour.
  void setCurrentColorOf(QPainter& painter) const;
  // Saves the painter's state, clips to the plot rectangle and takes the object's colour;
  // the caller restores the state when it is done.
  void beginPlotDrawing(QPainter& painter) const;
  // The polyline through the view points of plot points (members x and y), in order; points
  // the axes cannot show (not finite in view coordinates) are left out.
  template <class Points>
  QPainterPath viewPolyline(const Points& points) const
  {
    QPainterPath path;
    bool started = false;
    for (const auto& p : points) {
      const QPointF v(viewX(p.x), viewY(p.y));
      if (!std::isfinite(v.x()) || !std::isfinite(v.y()))
        continue;
      if (started)
        path.lineTo(v);
      else
        path.moveTo(v);
      started = true;
    }
    return path;
  }
  // View coordinate conversions through the plot view (0 without a view).
  float viewX(float x) const;
  float viewY(float y) const;
  QRectF plotRect() const;

  bool mHilited = false;
  bool mSelectable = false;
  bool mHidden = false;
  QString mName;
  float mSize = 0;
  int mSelector = 0;
  std::optional<QColor> mColor;
  std::optional<QPainterPath> mPath;
  std::any mReferenceObject;
  QPointer<CPlotView> mPlotView;
  float mToolSizeFactor = 1.0f;
  std::vector<std::weak_ptr<CGraphObject>> mColorCousins;
};

using GraphObjectPtr = std::shared_ptr<CGraphObject>;

}  // namespace tavol
