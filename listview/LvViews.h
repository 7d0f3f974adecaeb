#pragma once
// The per-view pieces of the list view: the rectangles of one cell (TLvRectArrayObject), the item and
// header-cell painters' layouts and hit tests, and the grids that place a group's items.
//
// Layouts live here, widget-free, because hit testing needs them; the painting itself is added by the
// control's painter classes (QtLvPainters), which the control's view factories create. A painter made
// here paints nothing.

#include "listview/LvTypes.h"

#include <QFont>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace gdvorn::lv {

class ListviewCore;
class TLvItem;
class TLvColumn;
class TLvGroup;
class TLvCellSize;

// A list of equal-size pictures.
class LvImageList {
public:
    LvImageList(int width, int height) : width_(width), height_(height) {}
    LvImageList(const LvImageList &) = default;
    LvImageList &operator=(const LvImageList &) = default;
    // The list views that use the list forget it.
    ~LvImageList();
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }
    // Adds a picture, scaled to the list's size when it differs, with what it stands for: the words a
    // screen reader says for it where an item shows it (none for a picture that only decorates).
    int Add(const QImage &image, const QString &text = {});
    const QImage &Image(int index) const { return images_[std::size_t(index)]; }
    // Empty for an index outside the list.
    QString Text(int index) const { return index >= 0 && index < Count() ? texts_[std::size_t(index)] : QString(); }

private:
    int width_, height_;
    std::vector<QImage> images_;
    std::vector<QString> texts_;
};

// Saves a painter's state for a scope and restores it on every exit.
class LvPainterSave {
public:
    explicit LvPainterSave(QPainter &painter);
    ~LvPainterSave();
    LvPainterSave(const LvPainterSave &) = delete;
    LvPainterSave &operator=(const LvPainterSave &) = delete;

private:
    QPainter &painter_;
};

// A one-pixel frame just inside the rectangle.
void FrameRect(QPainter &painter, const LvRect &rect, const QColor &color);

// The canvas the painters and the paint events work on: a QPainter (none while only measuring) with the
// state the painters rely on, colours kept as the component's colours until painted.
struct LvCanvas {
    QPainter *painter = nullptr;
    QFont font;
    LvColor fontColor = LvColor(LvColor::clWindowText);
    LvColor brushColor = LvColor(LvColor::clWindow);
    bool brushClear = false;
    LvColor penColor = LvColor(LvColor::clBlack);
};

struct TLvRectArrayObject {
    LvRect LabelArea, ImageArea, CaptionArea, CheckArea, CellArea, ClickSelectArea, DragSelectArea,
        FullCaptionArea, SelectionArea, FullFocusArea, FocusRepaintArea, EditArea, SortGlyphArea, StateImageArea;
    std::vector<LvRect> CaptionLineAreas;
    LvRect ExpandButtonArea, BandArea, BackgroundArea, GroupArea, DropDownArrowArea;
};

// The rectangles the painters answer one at a time ("rectangle by kind"), by number.
enum class TLvRectKind : std::uint8_t {
    CellArea = 0, ImageArea = 1, LabelArea = 2, ClickSelectArea = 3, DragSelectArea = 4, CaptionArea = 5,
    FullCaptionArea = 6,
};
LvRect RectOfKind(const TLvRectArrayObject &r, TLvRectKind kind);
// Sizes a list of rectangle records to the header's column count (at least 1); new entries are empty.
void SizeRectArrayList(ListviewCore &lv, std::vector<TLvRectArrayObject> &list);

// ---------------------------------------------------------------------------------------------------
// Item painters

class TLvViewItem;

// A painter class as the custom-view events name it: its name and how to make one.
struct TLvViewItemClass {
    const char *name;
    std::function<std::unique_ptr<TLvViewItem>(ListviewCore *)> create;
};

class TLvViewItem {
public:
    explicit TLvViewItem(ListviewCore *owner) : owner_(owner) {}
    virtual ~TLvViewItem() = default;
    virtual const char *ClassName() const { return "TLvViewItem"; }
    ListviewCore *OwnerListview() const { return owner_; }

    virtual bool ShowsStateImages() const { return false; }
    virtual bool FullRowSelect() const { return false; }
    virtual bool PaintFocusedItemLast() const { return false; }
    virtual int ImageSizeKind() const { return 0; }
    // 0 left, 1 right, 2 centred; line count -1 unlimited; vertical 0 top, 1 bottom, 2 centred.
    virtual int CaptionAlignment(const TLvItem *, const TLvColumn *) const { return 2; }
    virtual int CaptionLineCount(const TLvItem *, const TLvColumn *) const { return 2; }
    virtual int CaptionVAlignment(const TLvItem *, const TLvColumn *) const { return 0; }

    // Lays the item's cell for a column (nothing: no column) out; the canvas may be absent (captions
    // then measure 0 by 0).
    virtual void ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &caption,
                               TLvRectArrayObject &r);
    QSize ImageSize(TLvItem *item, TLvColumn *column, TLvImageKind kind) const;
    const LvImageList *ImageList(TLvItem *item, TLvColumn *column, TLvImageKind kind) const;
    // The caption font and colour for a column position (the selected look decides the colour).
    virtual void ItemCaptionFont(TLvItem *item, int position, bool selectedLook, LvCanvas &canvas) const;

    virtual LvRect ImageHitRect(TLvItem *item, const TLvRectArrayObject &r) const;
    virtual LvRect CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const;
    // Hooks that may change the focus and selection rectangles before they are painted.
    virtual void AdjustFocusRect(TLvItem *, TLvColumn *, LvRect &) const {}
    virtual void AdjustSelectionRect(TLvItem *, TLvColumn *, LvRect &) const {}
    virtual bool PointOnCaption(TLvItem *item, QPoint p);
    virtual bool PointAllowsDrag(TLvItem *, QPoint) { return true; }
    // Does a point or a rectangle (document coordinates) touch the item (click or rubber-band form)?
    virtual bool PointHitsItem(TLvItem *item, QPoint p, bool rubberBand);
    virtual bool RectTouchesItem(TLvItem *item, const LvRect &r, bool rubberBand);
    // 1 above (or left of) the item, -1 below (or right of), 0 inside, edges inside.
    int ComparePointWithCell(const TLvItem *item, QPoint p) const;
    // Lays the item out for a column and answers one of its rectangles.
    LvRect RectByKind(TLvItem *item, TLvColumn *column, TLvRectKind kind);
    void SizeRectArrayList(std::vector<TLvRectArrayObject> &list) const { lv::SizeRectArrayList(*owner_, list); }

    // Paints one cell; the painters of the control fill it in.
    virtual void Paint(TLvItem *, TLvColumn *, bool /*forceSelection*/, const LvRect & /*clip*/, LvCanvas &) {}
    // Runs after the layout, before anything of the cell is painted; a hook that sets `handled` paints the
    // cell itself. Here: the cell's frame in the paint info's BorderColor when its Border is above 0 (the
    // painters of the views frame nothing).
    virtual void BeforePaint(TLvItem *item, TLvColumn *column, const QString &caption, LvCanvas &canvas,
                             const TLvRectArrayObject &r, bool &handled);
    // Runs once the cell is painted (the thumbnail views frame their picture here).
    virtual void AfterPaint(TLvItem *, TLvColumn *, const TLvRectArrayObject &, LvCanvas &, const QString &) {}

protected:
    // Shrinks a focus or selection rectangle by 2 all round while Selection.FullCellPaint is on.
    void ShrinkWhenFullCell(LvRect &rect) const;

    ListviewCore *owner_;
};

class TLvViewSmallIconItem : public TLvViewItem {
public:
    using TLvViewItem::TLvViewItem;
    const char *ClassName() const override { return "TLvViewSmallIconItem"; }
    int CaptionAlignment(const TLvItem *, const TLvColumn *column) const override;
    int CaptionLineCount(const TLvItem *, const TLvColumn *) const override { return 1; }
    int CaptionVAlignment(const TLvItem *, const TLvColumn *column) const override;
    void ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &caption,
                       TLvRectArrayObject &r) override;
    LvRect ImageHitRect(TLvItem *, const TLvRectArrayObject &) const override { return {}; }
    LvRect CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const override;
    virtual LvRect CellRectForColumn(TLvItem *item, TLvColumn *column) const;
    void BeforePaint(TLvItem *, TLvColumn *, const QString &, LvCanvas &, const TLvRectArrayObject &, bool &) override {}
};

class TLvViewReportItem : public TLvViewSmallIconItem {
public:
    using TLvViewSmallIconItem::TLvViewSmallIconItem;
    const char *ClassName() const override { return "TLvViewReportItem"; }
    bool ShowsStateImages() const override { return true; }
    bool FullRowSelect() const override;
    LvRect CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const override;
    LvRect CellRectForColumn(TLvItem *item, TLvColumn *column) const override;
    bool PointAllowsDrag(TLvItem *item, QPoint p) override;
    bool PointHitsItem(TLvItem *item, QPoint p, bool rubberBand) override;
    bool RectTouchesItem(TLvItem *item, const LvRect &r, bool rubberBand) override;
};

class TLvViewListItem : public TLvViewSmallIconItem {
public:
    using TLvViewSmallIconItem::TLvViewSmallIconItem;
    const char *ClassName() const override { return "TLvViewListItem"; }
};

class TLvViewGridItem : public TLvViewSmallIconItem {
public:
    using TLvViewSmallIconItem::TLvViewSmallIconItem;
    const char *ClassName() const override { return "TLvViewGridItem"; }
};

// Icon view: the image centred at the cell's top, the caption below it in up to two lines (unlimited
// for the focused item while the control has focus).
class TLvViewIconItem : public TLvViewItem {
public:
    using TLvViewItem::TLvViewItem;
    const char *ClassName() const override { return "TLvViewIconItem"; }
    bool PaintFocusedItemLast() const override { return true; }
    int ImageSizeKind() const override { return 1; }
    int CaptionLineCount(const TLvItem *item, const TLvColumn *) const override;
    void AdjustFocusRect(TLvItem *, TLvColumn *, LvRect &rect) const override { ShrinkWhenFullCell(rect); }
    void AdjustSelectionRect(TLvItem *, TLvColumn *, LvRect &rect) const override { ShrinkWhenFullCell(rect); }
    void ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &caption,
                       TLvRectArrayObject &r) override;
    void BeforePaint(TLvItem *, TLvColumn *, const QString &, LvCanvas &, const TLvRectArrayObject &, bool &) override {}
};

// Thumbnail view: the picture fills the cell above two caption lines and is stretched to fit.
class TLvViewThumbnailItem : public TLvViewIconItem {
public:
    using TLvViewIconItem::TLvViewIconItem;
    const char *ClassName() const override { return "TLvViewThumbnailItem"; }
    int ImageSizeKind() const override { return 2; }
    int CaptionVAlignment(const TLvItem *, const TLvColumn *) const override { return 2; }
    LvRect CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const override;
    bool PointHitsItem(TLvItem *item, QPoint p, bool rubberBand) override;
    bool RectTouchesItem(TLvItem *item, const LvRect &r, bool rubberBand) override;
    void ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &caption,
                       TLvRectArrayObject &r) override;
    // The frame around the picture when the item's paint info shows borders: three in the selection
    // colour for a selected item (without the gradient), otherwise one in the paint info's BorderColor.
    void AfterPaint(TLvItem *item, TLvColumn *column, const TLvRectArrayObject &r, LvCanvas &canvas,
                    const QString &caption) override;
};

class TLvViewFilmStripItem : public TLvViewThumbnailItem {
public:
    using TLvViewThumbnailItem::TLvViewThumbnailItem;
    const char *ClassName() const override { return "TLvViewFilmStripItem"; }
};

// Tile view: check box and image at the left, then one caption line per tile detail.
class TLvViewTileItem : public TLvViewItem {
public:
    using TLvViewItem::TLvViewItem;
    const char *ClassName() const override { return "TLvViewTileItem"; }
    int ImageSizeKind() const override { return 2; }
    int CaptionAlignment(const TLvItem *, const TLvColumn *) const override { return 0; }
    void AdjustFocusRect(TLvItem *, TLvColumn *, LvRect &rect) const override { ShrinkWhenFullCell(rect); }
    void AdjustSelectionRect(TLvItem *, TLvColumn *, LvRect &rect) const override { ShrinkWhenFullCell(rect); }
    LvRect ImageHitRect(TLvItem *, const TLvRectArrayObject &) const override { return {}; }
    LvRect CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const override;
    void ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &caption,
                       TLvRectArrayObject &r) override;
    void BeforePaint(TLvItem *, TLvColumn *, const QString &, LvCanvas &, const TLvRectArrayObject &, bool &) override {}
    // The column whose caption a caption line shows (negative: an empty line).
    static int LineColumn(const TLvItem *item, int line);
};

// ---------------------------------------------------------------------------------------------------
// Header-cell painter

class TLvViewColumn;
struct TLvViewColumnClass {
    const char *name;
    std::function<std::unique_ptr<TLvViewColumn>(ListviewCore *)> create;
};

class TLvViewColumn {
public:
    explicit TLvViewColumn(ListviewCore *owner) : owner_(owner) {}
    virtual ~TLvViewColumn() = default;
    virtual const char *ClassName() const { return "TLvViewColumn"; }
    // The caption is measured as text of up to PaintInfoColumn.CaptionLines lines, drawn in the first
    // caption line area, which is centred (bottom) in the label once; CaptionArea lies 2 pixels lower.
    virtual void ItemRectArray(TLvColumn *column, TLvRectArrayObject &r);
    virtual void CaptionFont(TLvColumn *column, LvCanvas &canvas) const;
    // Measures the caption into `rect` (in its caption font, whatever the canvas's): up to CaptionLines
    // lines, placed by the column's Alignment and the paint info's VAlignment, kept within the rectangle's
    // left and right edges when wider.
    virtual void CaptionRect(TLvColumn *column, const LvCanvas *canvas, LvRect &rect) const;
    LvRect RectByKind(TLvColumn *column, TLvRectKind kind);
    void SizeRectArrayList(std::vector<TLvRectArrayObject> &list) const { lv::SizeRectArrayList(*owner_, list); }
    // Paints the header cell; the control's painter fills it in. The hooks run before the background,
    // after the sort arrow, and last.
    virtual void Paint(TLvColumn *, LvCanvas &) {}
    virtual void BeforePaint(TLvColumn *, LvCanvas &, const TLvRectArrayObject &) {}
    virtual void PaintHook(TLvColumn *, LvCanvas &, const TLvRectArrayObject &) {}
    virtual void AfterPaint(TLvColumn *, LvCanvas &, const TLvRectArrayObject &) {}

protected:
    ListviewCore *owner_;
};

// ---------------------------------------------------------------------------------------------------
// Grids

class TLvGridGroup;
struct TLvGridGroupClass {
    const char *name;
    std::function<std::unique_ptr<TLvGridGroup>(ListviewCore *, TLvGroup *)> create;
};

enum TLvAdjacent { eadLeft = 0, eadRight = 1, eadUp = 2, eadDown = 3, eadPageDown = 4, eadPageUp = 5 };

class TLvGridGroup {
public:
    TLvGridGroup(ListviewCore *owner, TLvGroup *group) : owner_(owner), group_(group) {}
    virtual ~TLvGridGroup() = default;
    virtual const char *ClassName() const = 0;
    virtual TLvCellSize &CellSize() const = 0;
    // Copies the given values into the view's cell size (the control keeps its own object).
    void SetCellSize(const TLvCellSize &size);
    int ColumnCount() const { return columnCount_; }
    int RowCount() const { return rowCount_; }
    // Places the group's items below (or beside) the previous group, numbering the visible items.
    virtual void Rebuild(TLvGroup *previous, int &nextVisibleIndex);
    // The visible item beside a visible item; throws ELvAssertion for an invisible one.
    virtual TLvItem *AdjacentItem(TLvItem *item, TLvAdjacent direction);
    virtual void AutoSizeCellWidth();
    // Whether the items run along y (vertical layouts) or along x (list, film strip).
    virtual bool VerticalFlow() const { return true; }
    // Where items dropped at a point (document coordinates) would go: the visible, enabled group under the
    // point and, when an item of it is under the point, the item's index for the item's left half or the
    // index after it for its right half; index -1 when the point is on none of the group's items, group
    // none and index -1 when no group is under it. The list, report, tile and film-strip grids leave both
    // as the caller set them.
    virtual void InsertionPoint(QPoint p, TLvGroup *&group, int &index);

protected:
    int ColumnsForWidth(int width) const;
    TLvItem *BaseAdjacent(TLvItem *item, TLvAdjacent direction);
    TLvItem *ItemAtDocPoint(QPoint p) const;

    ListviewCore *owner_;
    TLvGroup *group_;
    int columnCount_ = 0;
    int rowCount_ = 0;
};

class TLvGridReportGroup : public TLvGridGroup {
public:
    using TLvGridGroup::TLvGridGroup;
    const char *ClassName() const override { return "TLvGridReportGroup"; }
    TLvCellSize &CellSize() const override;
    void Rebuild(TLvGroup *previous, int &nextVisibleIndex) override;
    TLvItem *AdjacentItem(TLvItem *item, TLvAdjacent direction) override;
    void InsertionPoint(QPoint, TLvGroup *&, int &) override {}
};

// The icon, small-icon, thumbnail and tile layouts share the base layout.
class TLvGridBaseLayout : public TLvGridGroup {
public:
    TLvGridBaseLayout(ListviewCore *owner, TLvGroup *group, TLvListStyle view)
        : TLvGridGroup(owner, group), view_(view) {}
    const char *ClassName() const override;
    TLvCellSize &CellSize() const override;
    void AutoSizeCellWidth() override;
    void InsertionPoint(QPoint p, TLvGroup *&group, int &index) override;

private:
    TLvListStyle view_;
};

class TLvGridListGroup : public TLvGridGroup {
public:
    using TLvGridGroup::TLvGridGroup;
    const char *ClassName() const override { return "TLvGridListGroup"; }
    TLvCellSize &CellSize() const override;
    void Rebuild(TLvGroup *previous, int &nextVisibleIndex) override;
    TLvItem *AdjacentItem(TLvItem *item, TLvAdjacent direction) override;
    bool VerticalFlow() const override { return false; }
    void InsertionPoint(QPoint, TLvGroup *&, int &) override {}
};

} // namespace gdvorn::lv
