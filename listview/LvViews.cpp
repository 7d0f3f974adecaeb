// Layouts of item cells and header cells, and the hit tests built on them.

#include "listview/LvViews.h"

#include "listview/ListviewCore.h"
#include "listview/LvUtilities.h"

#include <QPainter>

#include <cmath>

namespace gdvorn::lv {

// Saves the painter's state for the life of this object and restores it in the destructor.
// BeforePaint and AfterPaint rely on this so that the pen and brush FrameRect sets do not carry
// over into later drawing, even when they return early.
LvPainterSave::LvPainterSave(QPainter &painter) : painter_(painter) { painter_.save(); }

LvPainterSave::~LvPainterSave() { painter_.restore(); }

// Draws a one-pixel outline without filling. With a one-pixel pen QPainter::drawRect covers one
// pixel more than the rectangle's width and height, so both are reduced by one. That keeps the
// outline inside the cell: a cell 10 pixels wide is framed on exactly 10 pixel columns.
void FrameRect(QPainter &p, const LvRect &rect, const QColor &color)
{
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

// Picks the one field of a layout that a TLvRectKind names. A value outside the listed cases falls
// through to a default rectangle.
LvRect RectOfKind(const TLvRectArrayObject &r, TLvRectKind kind)
{
    switch (kind) {
    case TLvRectKind::CellArea: return r.CellArea;
    case TLvRectKind::ImageArea: return r.ImageArea;
    case TLvRectKind::LabelArea: return r.LabelArea;
    case TLvRectKind::ClickSelectArea: return r.ClickSelectArea;
    case TLvRectKind::DragSelectArea: return r.DragSelectArea;
    case TLvRectKind::CaptionArea: return r.CaptionArea;
    case TLvRectKind::FullCaptionArea: return r.FullCaptionArea;
    }
    return {};
}

// Sizes the per-column layout list to the header's column count. It keeps at least one entry, so a
// list with no columns still has a slot for the item's own layout.
void SizeRectArrayList(ListviewCore &lv, std::vector<TLvRectArrayObject> &list)
{
    list.resize(std::size_t(std::max(1, lv.Header().Columns().Count())));
}

// Stores every entry as premultiplied ARGB32 at the list's own size, stretched without keeping the
// aspect ratio, so all pictures share width_ by height_. The caption goes into a parallel list.
// The return value is the new entry's index (0 for the first image added).
int LvImageList::Add(const QImage &image, const QString &text)
{
    QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.width() != width_ || img.height() != height_)
        img = img.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.push_back(img);
    texts_.push_back(text);
    return Count() - 1;
}

namespace {

// An empty placeholder at x spanning top..bottom. Layouts chain each area from the previous one's
// right edge, and this keeps that chain going when an element is absent.
LvRect ZeroWidthAt(int x, int top, int bottom) { return {x, top, x, bottom}; }

// Integer halving truncates toward zero. In a cell with top 10 and height 20, a 16-pixel-high
// image gets top 12. A taller image gets a negative offset and starts above the cell.
LvRect VCentred(int left, QSize size, const LvRect &cell)
{
    const int top = cell.top + (cell.Height() - size.height()) / 2;
    return {left, top, left + size.width(), top + size.height()};
}

// Takes the codes CaptionAlignment and CaptionVAlignment return. Horizontally 0 is left, 1 is
// right and anything else is centre; vertically 0 is top, 1 is bottom and anything else is
// vertical centre.
std::uint32_t AlignFlags(int horizontal, int vertical)
{
    std::uint32_t flags = horizontal == 0 ? dtLeft : horizontal == 1 ? dtRight : dtCenter;
    flags |= vertical == 0 ? dtTop : vertical == 1 ? dtBottom : dtVCenter;
    return flags;
}

// Measures a caption as wrapped text into `rect` (calculate mode) with a line limit (-1: none).
void MeasureCaption(const ListviewCore &lv, const QFont &font, const QString &caption, LvRect &rect, int lines,
                    std::uint32_t flags)
{
    // An empty caption is measured as a single space, so it still yields one line's height.
    // dtCalcRect with no painter only rewrites `rect` to the measured block. End ellipsis applies
    // where the line limit cuts the text.
    DrawTextWide(TextMetrics(lv, font), nullptr, font, QColor(), caption.isEmpty() ? QStringLiteral(" ") : caption,
                 rect, lines, flags | dtEndEllipsis | dtCalcRect);
}

// Uses the item's own paint info when it is a TLvPaintInfoItem (dynamic_cast yields null
// otherwise), and falls back to the list's shared item paint info.
const TLvPaintInfoItem &ItemInfo(ListviewCore *lv, TLvItem *item)
{
    auto *own = dynamic_cast<TLvPaintInfoItem *>(item->PaintInfo());
    return own ? *own : lv->PaintInfoItem();
}

// Places the check box one pixel below `imageBottom`, CheckIndent in from the cell's left edge.
// Without a check type it is a zero-width strip at the cell's left edge, so a label starting at
// its right edge starts at the cell's left.
LvRect CheckBelow(ListviewCore *lv, TLvPaintInfoBasic *info, const LvRect &cell, int imageBottom)
{
    if (info->CheckType() == TLvCheckType::ectNone)
        return ZeroWidthAt(cell.left, imageBottom, cell.bottom);
    const LvRect box = lv->CheckBoxBound(info->CheckSize());
    const int left = cell.left + info->CheckIndent();
    return {left, imageBottom + 1, left + box.Width(), imageBottom + 1 + box.Height()};
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TLvViewItem

const LvImageList *TLvViewItem::ImageList(TLvItem *item, TLvColumn *column, TLvImageKind kind) const
{
    // A null column means column 0. State images come from the item's state list whatever the size
    // kind is; only normal images depend on ImageSizeKind.
    const int index = column ? column->Index() : 0;
    if (kind != TLvImageKind::eikNormal)
        return item->StateImageList(index);
    const LvImageList *list = item->ImageList(index, ImageSizeKind());
    // Thumbnail-like views fall back to the large list.
    if (!list && ImageSizeKind() == 2)
        list = item->ImageList(index, 1);
    return list;
}

// Normal images report 0 by 0 when images are hidden or the item has no image index for the
// column. Custom-drawn images report the size the item gives. Otherwise the size is the chosen
// list's, or 0 by 0 without a list. State images are not gated on an index here.
QSize TLvViewItem::ImageSize(TLvItem *item, TLvColumn *column, TLvImageKind kind) const
{
    if (!owner_->ShowImages())
        return {0, 0};
    const int index = column ? column->Index() : 0;
    if (kind == TLvImageKind::eikNormal && item->ImageIndexes(index) < 0)
        return {0, 0};
    if (kind == TLvImageKind::eikNormal && item->ImageDrawIsCustom(column)) {
        int width = 0, height = 0;
        item->ImageGetSize(column, width, height);
        return {width, height};
    }
    const LvImageList *list = ImageList(item, column, kind);
    return list ? QSize(list->Width(), list->Height()) : QSize(0, 0);
}

// The order of steps matters: base font and colour first, then the hot-track changes (skipped in
// the inactive look), then bold, and the OnItemPaintText handler last so it can override all of
// them. A selected item uses the active text colour only when the list is focused, in popup mode,
// or the item is drop-highlighted.
void TLvViewItem::ItemCaptionFont(TLvItem *item, int position, bool selectedLook, LvCanvas &canvas) const
{
    canvas.font = owner_->Font();
    canvas.brushClear = true;
    TLvSelectionManager &s = owner_->Selection();
    if (owner_->ShowInactive()) {
        canvas.fontColor = LvColor(LvColor::clGrayText);
    } else if (selectedLook) {
        canvas.fontColor = owner_->Focused() || s.PopupMode() || item->DropHilighted() ? s.TextColor() : s.InactiveTextColor();
    } else {
        canvas.fontColor = LvColor(LvColor::clWindowText);
    }
    if (!owner_->ShowInactive())
        owner_->HotTrackCaptionFont(item, canvas);
    if (item->Bold())
        canvas.font.setBold(true);
    if (owner_->OnItemPaintText)
        owner_->OnItemPaintText(item, position, canvas);
}

// The base layout marks the item initialized and sets every area to the display rectangle shrunk
// by the border on each side. For example, border 1 on a display rectangle (0,0,100,20) gives
// (1,1,99,19). The column, canvas and caption are not used.
void TLvViewItem::ItemRectArray(TLvItem *item, TLvColumn *, const LvCanvas *, const QString &, TLvRectArrayObject &r)
{
    if (!item->Initialized())
        item->SetInitialized(true);
    const int border = item->PaintInfo()->Border();
    const LvRect cell = item->DisplayRect().Inflated(-border, -border);
    r.LabelArea = r.ImageArea = r.CaptionArea = r.CellArea = r.ClickSelectArea = r.DragSelectArea = r.SelectionArea =
        r.FocusRepaintArea = cell;
}

LvRect TLvViewItem::ImageHitRect(TLvItem *, const TLvRectArrayObject &r) const { return r.ImageArea; }

// A focused item in a focused list (or in popup mode) is hit on its full caption area. In the icon
// layouts that is the caption measured with no line limit, so the expanded text stays clickable.
LvRect TLvViewItem::CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const
{
    if (item->Focused() && (owner_->Focused() || owner_->Selection().PopupMode()))
        return r.FullCaptionArea;
    return r.CaptionArea;
}

// Disabled items never report a caption hit. The test uses the layout of the header's first
// visible column.
bool TLvViewItem::PointOnCaption(TLvItem *item, QPoint p)
{
    if (!item->Enabled())
        return false;
    return item->ItemRectArray(owner_->Header().FirstVisibleColumn()).CaptionArea.Contains(p);
}

// The layout is asked for with no column, so each layout's own default column applies. A point
// hits when it is on the caption hit area or the image. The third argument is ignored here.
bool TLvViewItem::PointHitsItem(TLvItem *item, QPoint p, bool)
{
    if (!item->Enabled())
        return false;
    const TLvRectArrayObject r = item->ItemRectArray(nullptr);
    return CaptionHitRect(item, r).Contains(p) || ImageHitRect(item, r).Contains(p);
}

// The rectangle counterpart of PointHitsItem, using intersection instead of containment.
bool TLvViewItem::RectTouchesItem(TLvItem *item, const LvRect &rect, bool)
{
    if (!item->Enabled())
        return false;
    const TLvRectArrayObject r = item->ItemRectArray(nullptr);
    return CaptionHitRect(item, r).Intersects(rect) || ImageHitRect(item, r).Intersects(rect);
}

// Text is measured only when the list's handle is allocated. Otherwise the layout gets no canvas
// and the caption has zero extent. A null column takes the item's own caption instead of a column
// caption.
LvRect TLvViewItem::RectByKind(TLvItem *item, TLvColumn *column, TLvRectKind kind)
{
    LvCanvas canvas;
    canvas.font = owner_->Font();
    TLvRectArrayObject r;
    ItemRectArray(item, column, owner_->HandleAllocated() ? &canvas : nullptr,
                  column ? item->Captions(column->Index()) : item->Caption(), r);
    return RectOfKind(r, kind);
}

// Frames the cell only when the border is positive, a painter is present and the cell area is not
// empty. The frame is one pixel wide whatever Border() is.
void TLvViewItem::BeforePaint(TLvItem *item, TLvColumn *, const QString &, LvCanvas &canvas,
                              const TLvRectArrayObject &r, bool &)
{
    const TLvPaintInfoBasic *info = item->PaintInfo();
    if (info->Border() <= 0 || !canvas.painter || r.CellArea.IsEmpty())
        return;
    const LvPainterSave saved(*canvas.painter);
    FrameRect(*canvas.painter, r.CellArea, ResolveColor(info->BorderColor()));
}

// Orders a point against the cell row first, then column: 1 when it lies before the cell, -1
// after, 0 inside, with the right and bottom edges counted as inside. For a cell (10,20,50,40):
// point (5,30) gives 1, (60,30) gives -1, and (60,10) gives 1 because it is above.
int TLvViewItem::ComparePointWithCell(const TLvItem *item, QPoint p) const
{
    const LvRect &r = item->DisplayRect();
    if (p.y() < r.top)
        return 1;
    if (p.y() > r.bottom)
        return -1;
    if (p.x() < r.left)
        return 1;
    if (p.x() > r.right)
        return -1;
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Small-icon layout (small-icon, list, report and grid views)

int TLvViewSmallIconItem::CaptionAlignment(const TLvItem *, const TLvColumn *column) const
{
    // Without a column the caption is left-aligned (code 0). Codes 1 and 2 are right and centre,
    // as AlignFlags and the switch in the small-icon layout read them.
    if (!column)
        return 0;
    switch (column->Alignment()) {
    case TAlignment::taRightJustify: return 1;
    case TAlignment::taCenter: return 2;
    default: return 0;
    }
}

int TLvViewSmallIconItem::CaptionVAlignment(const TLvItem *, const TLvColumn *column) const
{
    // Without a column the caption is vertically centred (code 2).
    if (!column)
        return 2;
    switch (column->PaintInfo()->VAlignment()) {
    case TCommonVAlignment::cvaTop: return 0;
    case TCommonVAlignment::cvaBottom: return 1;
    default: return 2;
    }
}

LvRect TLvViewSmallIconItem::CellRectForColumn(TLvItem *item, TLvColumn *) const { return item->DisplayRect(); }

void TLvViewSmallIconItem::ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas,
                                         const QString &caption, TLvRectArrayObject &r)
{
    // Marks the item initialized before anything else, like every layout here.
    if (!item->Initialized())
        item->SetInitialized(true);
    TLvHeader &header = owner_->Header();
    // With no column given, the layout follows the first column in header position order.
    if (!column && !header.Positions().empty())
        column = header.Positions().front();
    const int index = column ? column->Index() : 0;
    const int position = column ? column->Position() : 0;
    // A negative position returns before `r` is reset, so the caller's rectangles keep their
    // previous values.
    if (position < 0)
        return;
    r = TLvRectArrayObject();
    TLvPaintInfoBasic *info = item->PaintInfo();
    const LvRect cell = CellRectForColumn(item, column);
    r.CellArea = cell;

    // Only the column with index 0 (not position 0) carries the check box, centred vertically in
    // the cell.
    if (index == 0 && info->CheckType() != TLvCheckType::ectNone) {
        const LvRect box = owner_->CheckBoxBound(info->CheckSize());
        const int left = cell.left + info->CheckIndent();
        const int top = cell.top + (cell.Height() - box.Height()) / 2;
        r.CheckArea = {left, top, left + box.Width(), top + box.Height()};
    } else {
        r.CheckArea = ZeroWidthAt(cell.left, cell.top, cell.bottom);
    }

    // Each area starts at the previous one's right edge plus an indent. Zero-width placeholders
    // keep the chain going when a state image, image or check box is absent.
    if (ShowsStateImages() && (item->StateImageIndexes(index) >= 0 || owner_->ImagesState()))
        r.StateImageArea = VCentred(r.CheckArea.right + info->ImageIndent(),
                                    ImageSize(item, column, TLvImageKind::eikState), cell);
    else
        r.StateImageArea = ZeroWidthAt(r.CheckArea.right, r.CheckArea.top, r.CheckArea.bottom);

    if (item->ImageIndexes(index) >= 0)
        r.ImageArea = VCentred(r.StateImageArea.right + info->ImageIndent(),
                               ImageSize(item, column, TLvImageKind::eikNormal), cell);
    else
        r.ImageArea = ZeroWidthAt(r.StateImageArea.right, r.StateImageArea.top, r.StateImageArea.bottom);

    const int x = r.ImageArea.right + info->CaptionIndent();
    // The label exists only when at least two pixels remain before the cell's right edge.
    // Otherwise LabelArea stays the default from the reset, and so do the caption areas derived
    // from it.
    if (x < cell.right - 1)
        r.LabelArea = {x, cell.top, cell.right, cell.bottom};

    // Without a canvas the extent stays 0 by 0, so the caption collapses to a zero-width strip.
    QSize extent(0, 0);
    if (canvas) {
        LvCanvas c = *canvas;
        ItemCaptionFont(item, position, item->Selected(), c);
        extent = owner_->TextExtent(c.font, caption.isEmpty() ? QStringLiteral(" ") : caption);
    }
    // Text that fits is first centred in the label shrunk by 2, then moved by alignment. Left
    // alignment puts its left edge at the label's left edge; right alignment puts its right edge 8
    // pixels short of the label's right. Example: label (40,0,140,20) gives shrunk (42,2,138,18),
    // and 50-pixel text centres at 65..115. Left-aligned it becomes 40..90; right-aligned it
    // becomes 82..132.
    const LvRect shrunk = r.LabelArea.Inflated(-2, -2);
    LvRect cap = shrunk;
    if (extent.width() <= shrunk.Width()) {
        cap.left = shrunk.left + (shrunk.Width() - extent.width()) / 2;
        cap.right = cap.left + extent.width();
    }
    if (extent.height() <= shrunk.Height()) {
        cap.top = shrunk.top + (shrunk.Height() - extent.height()) / 2;
        cap.bottom = cap.top + extent.height();
    }
    switch (CaptionAlignment(item, column)) {
    case 0: cap = cap.Translated(r.LabelArea.left - cap.left, 0); break;
    case 1: cap = cap.Translated(r.LabelArea.right - 8 - cap.right, 0); break;
    default: break;
    }
    r.CaptionArea = cap;
    r.FullCaptionArea = r.EditArea = cap;
    r.SelectionArea = r.FullFocusArea = cap.Inflated(2, 2);
    // Full-row select makes the whole cell clickable. Otherwise the click area is the image joined
    // to the caption's selection area.
    r.ClickSelectArea = FullRowSelect() ? r.CellArea : r.ImageArea.United(r.SelectionArea);
    // The drag area trims 15 percent of the click area's width from each side. A width of 100
    // leaves left+15..right-15.
    const int cut = RoundHalfEven(r.ClickSelectArea.Width() * 0.15);
    r.DragSelectArea = {r.ClickSelectArea.left + cut, r.ClickSelectArea.top, r.ClickSelectArea.right - cut,
                        r.ClickSelectArea.bottom};
    r.FocusRepaintArea = r.ImageArea.United(r.FullCaptionArea);
}

// The hit area spans the image and caption horizontally but the full cell height, so a point above
// or below the text on that row still hits.
LvRect TLvViewSmallIconItem::CaptionHitRect(TLvItem *, const TLvRectArrayObject &r) const
{
    LvRect hit = r.ImageArea.United(r.CaptionArea);
    hit.top = r.CellArea.top;
    hit.bottom = r.CellArea.bottom;
    return hit;
}

// ---------------------------------------------------------------------------------------------------
// Report

bool TLvViewReportItem::FullRowSelect() const { return owner_->Selection().FullRowSelect(); }

// The vertical extent comes from the item and the horizontal extent from the column. The column at
// position 0 starts at the left margin's effective size itself, not offset from the column's left.
// The last column in position order is shortened by the right margin.
LvRect TLvViewReportItem::CellRectForColumn(TLvItem *item, TLvColumn *column) const
{
    LvRect r = item->DisplayRect();
    if (column) {
        r.left = column->DisplayRect().left;
        r.right = column->DisplayRect().right;
        const TLvPaintInfoGroup &info = owner_->PaintInfoGroup();
        if (column->Position() == 0)
            r.left = info.MarginLeft().EffectiveSize();
        if (column->Position() + 1 == owner_->Header().Columns().Count())
            r.right -= info.MarginRight().EffectiveSize();
    }
    return r;
}

// With full-row select and no drag in progress, the hit area stretches from the left margin to the
// item's right edge. While dragging, the narrower image-and-caption area is used.
LvRect TLvViewReportItem::CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const
{
    LvRect hit = TLvViewSmallIconItem::CaptionHitRect(item, r);
    if (FullRowSelect() && !owner_->HasState(elvsDragging)) {
        hit.left = owner_->PaintInfoGroup().MarginLeft().EffectiveSize();
        hit.right = item->DisplayRect().right;
    }
    return hit;
}

// Without full-row select any point may start a drag. With it, only a point on a selected item's
// caption or image may.
bool TLvViewReportItem::PointAllowsDrag(TLvItem *item, QPoint p)
{
    if (!FullRowSelect())
        return true;
    const TLvRectArrayObject r = item->ItemRectArray(nullptr);
    return item->Selected() && r.CaptionArea.United(r.ImageArea).Contains(p);
}

// Report hit tests use the layout of the first visible column rather than the default column.
bool TLvViewReportItem::PointHitsItem(TLvItem *item, QPoint p, bool)
{
    if (!item->Enabled())
        return false;
    const TLvRectArrayObject r = item->ItemRectArray(owner_->Header().FirstVisibleColumn());
    return CaptionHitRect(item, r).Contains(p) || ImageHitRect(item, r).Contains(p);
}

bool TLvViewReportItem::RectTouchesItem(TLvItem *item, const LvRect &rect, bool)
{
    // An empty rectangle touches no item.
    if (!item->Enabled() || rect.IsEmpty())
        return false;
    const TLvRectArrayObject r = item->ItemRectArray(owner_->Header().FirstVisibleColumn());
    return CaptionHitRect(item, r).Intersects(rect) || ImageHitRect(item, r).Intersects(rect);
}

// ---------------------------------------------------------------------------------------------------
// Icon, thumbnail and tile layouts

int TLvViewIconItem::CaptionLineCount(const TLvItem *item, const TLvColumn *) const
{
    // A focused item in a focused list gets an unlimited number of caption lines (-1). Every other
    // item is cut to 2 lines with an ellipsis.
    return item->Focused() && owner_->Focused() ? -1 : 2;
}

// With full-cell painting the rectangle loses 2 pixels on each side.
void TLvViewItem::ShrinkWhenFullCell(LvRect &rect) const
{
    if (owner_->Selection().FullCellPaint())
        rect = rect.Inflated(-2, -2);
}

void TLvViewIconItem::ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &caption,
                                    TLvRectArrayObject &r)
{
    if (!item->Initialized())
        item->SetInitialized(true);
    r = TLvRectArrayObject();
    TLvPaintInfoBasic *info = item->PaintInfo();
    LvRect cell = item->DisplayRect();
    // The icon cell starts one pixel in from the display rectangle's left edge.
    cell.left += 1;
    r.CellArea = cell;
    const QSize image = ImageSize(item, column, TLvImageKind::eikNormal);
    // The image is centred horizontally and starts 2 pixels below the cell top. Its area is 4
    // pixels taller than the image. Example: an 80-wide cell and a 32-wide image place the image
    // 24 pixels in.
    const int left = cell.left + (cell.Width() - image.width()) / 2;
    r.ImageArea = {left, cell.top + 2, left + image.width(), cell.top + 2 + image.height() + 4};
    r.CheckArea = CheckBelow(owner_, info, cell, r.ImageArea.bottom);
    r.LabelArea = {r.CheckArea.right, r.ImageArea.bottom + 1, cell.right, cell.bottom};
    r.CaptionArea = r.FullCaptionArea = r.LabelArea.Inflated(-2, -2);
    if (canvas) {
        LvCanvas c = *canvas;
        ItemCaptionFont(item, column ? column->Position() : 0, item->Selected(), c);
        const std::uint32_t flags = AlignFlags(CaptionAlignment(item, column), CaptionVAlignment(item, column));
        // The full caption is measured without a line limit and the caption with CaptionLineCount,
        // both using the same flags. The first feeds the focus and edit areas; the second feeds
        // selection and clicking.
        MeasureCaption(*owner_, c.font, caption, r.FullCaptionArea, -1, flags);
        MeasureCaption(*owner_, c.font, caption, r.CaptionArea, CaptionLineCount(item, column), flags);
    }
    r.SelectionArea = r.CaptionArea.Inflated(2, 2);
    r.FullFocusArea = r.FullCaptionArea.Inflated(2, 2);
    r.ClickSelectArea = r.DragSelectArea = r.ImageArea.United(r.CaptionArea);
    r.FocusRepaintArea = r.ImageArea.United(r.FullFocusArea);
    r.EditArea = r.FullCaptionArea;
}

void TLvViewThumbnailItem::ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas,
                                         const QString &caption, TLvRectArrayObject &r)
{
    if (!item->Initialized())
        item->SetInitialized(true);
    r = TLvRectArrayObject();
    TLvPaintInfoBasic *info = item->PaintInfo();
    // The caption-hiding choice comes from the item's own paint info when it has one, else from
    // the list's.
    const bool hideCaption = ItemInfo(owner_, item).HideCaption();
    const int border = info->Border();
    const LvRect cell = item->DisplayRect().Inflated(-border, -border);
    r.CellArea = cell;
    r.ImageArea = cell;
    LvCanvas c = canvas ? *canvas : LvCanvas();
    if (canvas)
        ItemCaptionFont(item, column ? column->Position() : 0, item->Selected(), c);
    // A shown caption takes two text lines from the bottom of the picture, but only when a canvas
    // gives a font. A hidden caption with a check box leaves room for the box plus 2 pixels
    // instead.
    if (!hideCaption)
        r.ImageArea.bottom -= canvas ? 2 * owner_->TextHeight(c.font) : 0;
    else if (info->CheckType() != TLvCheckType::ectNone)
        r.ImageArea.bottom -= owner_->CheckBoxBound(info->CheckSize()).Height() + 2;
    r.CheckArea = CheckBelow(owner_, info, cell, r.ImageArea.bottom);
    // With the caption hidden, every selection and focus area is the picture. The function returns
    // before LabelArea and the caption areas are set, so they keep their reset values.
    if (hideCaption) {
        r.SelectionArea = r.FullFocusArea = r.FocusRepaintArea = r.ClickSelectArea = r.DragSelectArea = r.ImageArea;
        return;
    }
    r.LabelArea = {r.CheckArea.right + info->CaptionIndent(), r.ImageArea.bottom + 1, cell.right, cell.bottom};
    r.CaptionArea = r.FullCaptionArea = r.LabelArea.Inflated(-2, -2);
    if (canvas) {
        const std::uint32_t flags = AlignFlags(CaptionAlignment(item, column), CaptionVAlignment(item, column));
        MeasureCaption(*owner_, c.font, caption, r.FullCaptionArea, -1, flags);
        MeasureCaption(*owner_, c.font, caption, r.CaptionArea, CaptionLineCount(item, column), flags);
    }
    r.SelectionArea = r.CaptionArea.Inflated(2, 2);
    r.FullFocusArea = r.FullCaptionArea.Inflated(2, 2);
    r.FocusRepaintArea = r.ImageArea.United(r.FullFocusArea);
    // A focused item is clicked on the picture joined to its full (unlimited) caption; other items
    // use their line-limited selection area.
    r.ClickSelectArea = r.ImageArea.United(item->Focused() ? r.FullFocusArea : r.SelectionArea);
    r.DragSelectArea = r.CaptionArea;
    r.EditArea = r.FullCaptionArea;
}

void TLvViewThumbnailItem::AfterPaint(TLvItem *item, TLvColumn *, const TLvRectArrayObject &r, LvCanvas &canvas,
                                      const QString &)
{
    // A border is drawn only when the paint info asks for it and a painter is present.
    const TLvPaintInfoItem &info = ItemInfo(owner_, item);
    if (!info.ShowBorder() || !canvas.painter)
        return;
    QPainter &p = *canvas.painter;
    TLvSelectionManager &s = owner_->Selection();
    const LvPainterSave saved(p);
    // A selected or drop-highlighted item without a gradient gets three nested one-pixel frames,
    // in the active or inactive selection colour by the same focus, popup and drop test the
    // caption font uses. Otherwise one frame is drawn in the border colour.
    if ((item->Selected() || item->DropHilighted()) && !s.Gradient()) {
        const bool active = owner_->Focused() || s.PopupMode() || item->DropHilighted();
        const QColor color = ResolveColor(active ? s.Color() : s.InactiveColor());
        for (int i = 0; i < 3; ++i)
            FrameRect(p, r.ImageArea.Inflated(-i, -i), color);
    } else {
        FrameRect(p, r.ImageArea, ResolveColor(info.BorderColor()));
    }
}

LvRect TLvViewThumbnailItem::CaptionHitRect(TLvItem *item, const TLvRectArrayObject &r) const
{
    // The top is raised to the picture's bottom, so the gap between picture and caption counts as
    // a caption hit.
    LvRect hit = TLvViewItem::CaptionHitRect(item, r);
    hit.top = r.ImageArea.bottom;
    return hit;
}

namespace {

// The part of a thumbnail a rubber band must touch: the picture less a tenth of its width all round.
LvRect BandImage(const TLvRectArrayObject &r)
{
    // For a 120-pixel-wide picture d is 12, so the band must reach 12 pixels inside each edge. The
    // same d applies vertically.
    const int d = r.ImageArea.Width() / 10;
    return r.ImageArea.Inflated(-d, -d);
}

} // namespace

// Ordinary clicks use the caption-or-image test. Only rubber-band selection is limited to the
// inner part of the picture.
bool TLvViewThumbnailItem::PointHitsItem(TLvItem *item, QPoint p, bool rubberBand)
{
    if (!rubberBand)
        return TLvViewItem::PointHitsItem(item, p, false);
    return item->Enabled() && BandImage(item->ItemRectArray(nullptr)).Contains(p);
}

bool TLvViewThumbnailItem::RectTouchesItem(TLvItem *item, const LvRect &rect, bool rubberBand)
{
    if (!rubberBand)
        return TLvViewItem::RectTouchesItem(item, rect, false);
    return item->Enabled() && BandImage(item->ItemRectArray(nullptr)).Intersects(rect);
}

// Maps a tile text line to a column index. A negative result gives that line an empty text.
int TLvViewTileItem::LineColumn(const TLvItem *item, int line) { return item->Details(line); }

void TLvViewTileItem::ItemRectArray(TLvItem *item, TLvColumn *column, const LvCanvas *canvas, const QString &,
                                    TLvRectArrayObject &r)
{
    if (!item->Initialized())
        item->SetInitialized(true);
    r = TLvRectArrayObject();
    TLvPaintInfoBasic *info = item->PaintInfo();
    const int border = info->Border();
    const LvRect cell = item->DisplayRect().Inflated(-border, -border);
    r.CellArea = cell;
    // The check box is centred vertically in the cell at CheckIndent from its left edge.
    if (info->CheckType() != TLvCheckType::ectNone) {
        const LvRect box = owner_->CheckBoxBound(info->CheckSize());
        r.CheckArea = VCentred(cell.left + info->CheckIndent(), QSize(box.Width(), box.Height()), cell);
    } else {
        r.CheckArea = ZeroWidthAt(cell.left, cell.top, cell.bottom);
    }
    const QSize image = ImageSize(item, column, TLvImageKind::eikNormal);
    const int imageLeft = r.CheckArea.right + info->ImageIndent();
    // The image area spans the cell's full height and is 4 pixels wider than the image. The label
    // starts 2 pixels past CaptionIndent and ends 2 pixels before the cell's right edge.
    r.ImageArea = {imageLeft, cell.top, imageLeft + image.width() + 4, cell.bottom};
    r.LabelArea = {r.ImageArea.right + info->CaptionIndent() + 2, cell.top, cell.right - 2, cell.bottom};
    if (canvas) {
        int top = r.LabelArea.top;
        const int count = item->DetailCount();
        // Each detail line is measured below the previous one, with its own font from
        // ItemCaptionFont (given the line index as position). A line that measures empty or runs
        // past the label's bottom ends the loop, so the lines after it are dropped as well.
        for (int line = 0; line < count; ++line) {
            const int detail = LineColumn(item, line);
            LvCanvas c = *canvas;
            ItemCaptionFont(item, line, item->Selected(), c);
            LvRect area(r.LabelArea.left, top, r.LabelArea.right, r.LabelArea.bottom);
            DrawTextWide(TextMetrics(*owner_, c.font), nullptr, c.font, QColor(),
                         detail >= 0 ? item->Captions(detail) : QString(), area, CaptionLineCount(item, column),
                         dtLeft | dtTop | dtEndEllipsis | dtCalcRect);
            if (area.IsEmpty() || area.bottom > r.LabelArea.bottom)
                break;
            r.CaptionLineAreas.push_back(area);
            r.CaptionArea = r.CaptionLineAreas.size() == 1 ? area : r.CaptionArea.United(area);
            top = area.bottom;
        }
    }
    int shift = 0;
    // Caption lines and their union move together by the paint info's vertical alignment. Example:
    // label height 60 and caption height 36 give a centre shift of 12 and a bottom shift of 24.
    switch (ItemInfo(owner_, item).VAlignment()) {
    case TCommonVAlignment::cvaCenter: shift = (r.LabelArea.Height() - r.CaptionArea.Height()) / 2; break;
    case TCommonVAlignment::cvaBottom: shift = r.LabelArea.bottom - r.CaptionArea.bottom; break;
    case TCommonVAlignment::cvaTop: break;
    }
    if (!r.CaptionLineAreas.empty()) {
        r.CaptionArea = r.CaptionArea.Translated(0, shift);
        for (LvRect &line : r.CaptionLineAreas)
            line = line.Translated(0, shift);
    }
    r.FullCaptionArea = r.EditArea = r.CaptionArea;
    r.SelectionArea = r.FullFocusArea = r.CaptionArea.Inflated(2, 2);
    // The click area runs from the image's left edge to the caption's right edge over the image's
    // full height. The drag area is the caption less its right fifth: a 100-wide caption loses 20.
    r.ClickSelectArea = {r.ImageArea.left, r.ImageArea.top, r.CaptionArea.right, r.ImageArea.bottom};
    r.DragSelectArea = r.CaptionArea;
    r.DragSelectArea.right -= r.CaptionArea.Width() / 5;
    r.FocusRepaintArea = r.ImageArea.United(r.FullCaptionArea);
}

LvRect TLvViewTileItem::CaptionHitRect(TLvItem *, const TLvRectArrayObject &r) const
{
    LvRect hit = r.ImageArea.United(r.CaptionArea);
    // The hit area covers the image and caption horizontally and the cell height less 2 pixels at
    // the top and bottom.
    hit.top = r.CellArea.top + 2;
    hit.bottom = r.CellArea.bottom - 2;
    return hit;
}

// ---------------------------------------------------------------------------------------------------
// Header cells

void TLvViewColumn::CaptionFont(TLvColumn *column, LvCanvas &canvas) const
{
    // Header cells use the header's font, made bold when the column is bold.
    canvas.font = owner_->Header().Font();
    if (column->Bold())
        canvas.font.setBold(true);
}

void TLvViewColumn::CaptionRect(TLvColumn *column, const LvCanvas *canvas, LvRect &rect) const
{
    // Only the canvas's font is used; it is reset to the header font by CaptionFont.
    LvCanvas c = canvas ? *canvas : LvCanvas();
    CaptionFont(column, c);
    const int lines = owner_->PaintInfoColumn().CaptionLines();
    std::uint32_t flags = dtCalcRect | dtCalcRectAdjustRight | dtCalcRectKeepWithin;
    flags |= column->Alignment() == TAlignment::taRightJustify ? dtRight
           : column->Alignment() == TAlignment::taCenter       ? dtCenter
                                                               : dtLeft;
    switch (column->PaintInfo()->VAlignment()) {
    case TCommonVAlignment::cvaTop: flags |= dtTop; break;
    case TCommonVAlignment::cvaBottom: flags |= dtBottom; break;
    case TCommonVAlignment::cvaCenter: flags |= dtVCenter; break;
    }
    // Measures (never draws) the caption into `rect` under the column paint info's line limit,
    // with flags from the column's horizontal and vertical alignment.
    DrawTextWide(TextMetrics(*owner_, c.font), nullptr, c.font, QColor(), column->Caption(), rect, lines, flags);
}

LvRect TLvViewColumn::RectByKind(TLvColumn *column, TLvRectKind kind)
{
    TLvRectArrayObject r;
    ItemRectArray(column, r);
    return RectOfKind(r, kind);
}

void TLvViewColumn::ItemRectArray(TLvColumn *column, TLvRectArrayObject &r)
{
    // A null column returns before `r` is reset.
    if (!column)
        return;
    if (!column->Initialized())
        column->SetInitialized(true);
    r = TLvRectArrayObject();
    TLvPaintInfoColumn &info = owner_->PaintInfoColumn();
    const LvImageList *images = owner_->Header().Images();
    // The image size comes from the header's list only when the column has an image index. A
    // custom-drawn image replaces it even without an index, but the image area below is placed
    // only when the index is not negative.
    QSize image = images && column->ImageIndex() >= 0 ? QSize(images->Width(), images->Height()) : QSize(0, 0);
    if (column->ImageDrawIsCustom(nullptr)) {
        int width = 0, height = 0;
        column->ImageGetSize(nullptr, width, height);
        image = QSize(width, height);
    }
    // Everything is laid out inside the display rectangle shrunk by 2. The last step grows
    // CellArea back by 2, while the areas assigned just before that keep the shrunk cell.
    const LvRect cell = column->DisplayRect().Inflated(-2, -2);
    r.CellArea = cell;
    r.CheckArea = ZeroWidthAt(cell.left, cell.top, cell.bottom);
    if (info.CheckType() != TLvCheckType::ectNone) {
        const LvRect box = owner_->CheckBoxBound(info.CheckSize());
        const int left = cell.left + info.CheckIndent();
        const int top = cell.top + (cell.Height() - box.Height()) / 2;
        r.CheckArea = {left, top, left + box.Width(), top + box.Height()};
    }
    r.DropDownArrowArea = ZeroWidthAt(cell.right, cell.top, cell.bottom);
    r.ImageArea = ZeroWidthAt(r.CheckArea.right, cell.top, cell.bottom);
    LvRect label = {r.CheckArea.right, cell.top, cell.right, cell.bottom};
    // Left and right images are centred vertically and narrow the label. Top and bottom images
    // take a full-width band and move the label's top or bottom edge. Example for top: cell top 2,
    // indent 3 and a 16-high image give 5..21, and the label starts at 21 plus CaptionIndent.
    if (column->ImageIndex() >= 0) {
        switch (info.ImagePosition()) {
        case TLvHeaderImagePosition::ehpLeft:
            r.ImageArea = VCentred(r.CheckArea.right + info.ImageIndent(), image, cell);
            label.left = r.ImageArea.right + info.CaptionIndent();
            break;
        case TLvHeaderImagePosition::ehpTop:
            r.ImageArea = {cell.left, cell.top + info.ImageIndent(), cell.right, cell.top + info.ImageIndent() + image.height()};
            label.top = r.ImageArea.bottom + info.CaptionIndent();
            break;
        case TLvHeaderImagePosition::ehpRight:
            r.ImageArea = VCentred(cell.right - info.ImageIndent() - image.width(), image, cell);
            label.right = r.ImageArea.left - info.CaptionIndent();
            break;
        case TLvHeaderImagePosition::ehpBottom:
            r.ImageArea = {cell.left, cell.bottom - info.ImageIndent() - image.height(), cell.right, cell.bottom - info.ImageIndent()};
            label.bottom = r.ImageArea.top - info.CaptionIndent();
            break;
        }
    }
    // Room for the sort arrow is reserved on the label's left or right, centred vertically in the
    // cell. The arrow's horizontal place is later reset to follow the caption, keeping its width.
    if (column->SortDirection() != TLvSortDirection::esdNone) {
        const QSize arrow = ListviewCore::SortArrowSize();
        const int top = cell.top + (cell.Height() - arrow.height()) / 2;
        if (info.SortGlyphAlign() == TLvSortGlyphAlign::esgaLeft) {
            r.SortGlyphArea = {label.left, top, label.left + arrow.width(), top + arrow.height()};
            label.left += arrow.width() + info.SortGlyphIndent();
        } else {
            r.SortGlyphArea = {label.right - arrow.width(), top, label.right, top + arrow.height()};
            label.right -= arrow.width() + info.SortGlyphIndent();
        }
    }
    TLvColumnDropDownButton &button = column->DropDownButton();
    // The drop-down button takes a square the cell's height at the right edge. It appears only
    // when the label is wider than the cell height plus 10 (over 30 for a 20-high cell) and the
    // button is always shown or the column is hot-tracked.
    if (button.Visible() && label.Width() > cell.Height() + 10 && (button.AlwaysShow() || column->HotTracking())) {
        label.right -= cell.Height();
        r.DropDownArrowArea = {cell.right - cell.Height(), cell.top, cell.right, cell.bottom};
    }
    r.LabelArea = label;
    // Caption areas are measured only when IsUpright holds for the label. Otherwise CaptionArea
    // and CaptionLineAreas keep their reset values.
    if (label.IsUpright()) {
        LvRect line = label;
        // The caption indent applies on the aligned side and 4 pixels on the other; centred text
        // gets neither. Both cases are then shrunk by 2 all round.
        switch (column->Alignment()) {
        case TAlignment::taLeftJustify:
            line.left += info.CaptionIndent();
            line.right -= 4;
            break;
        case TAlignment::taRightJustify:
            line.right -= info.CaptionIndent();
            line.left += 4;
            break;
        case TAlignment::taCenter:
            break;
        }
        line = line.Inflated(-2, -2);
        LvCanvas canvas;
        CaptionFont(column, canvas);
        const int lines = owner_->PaintInfoColumn().CaptionLines();
        const std::uint32_t flags = dtTop | dtCalcRect | dtCalcRectKeepWithin |
                                    (column->Alignment() == TAlignment::taRightJustify ? dtRight
                                     : column->Alignment() == TAlignment::taCenter     ? dtCenter
                                                                                       : dtLeft);
        LvRect measured = line;
        DrawTextWide(TextMetrics(*owner_, canvas.font), nullptr, canvas.font, QColor(), column->Caption(), measured,
                     lines, flags);
        // The line list has one more entry than the line limit, and at least one. Only the first
        // entry is filled, with the whole measured block; the empty entries are skipped by the
        // shift below.
        r.CaptionLineAreas.assign(std::size_t(std::max(0, lines) + 1), LvRect());
        r.CaptionLineAreas[0] = measured;
        // An empty caption keeps a zero-width area where its text would start, which the sort arrow follows.
        r.CaptionArea = measured.IsEmpty() ? LvRect(line.left, line.top, line.left, line.top + owner_->TextHeight(canvas.font))
                                           : measured;
        // Bottom alignment moves the caption area by the spare height and the line areas by 4
        // less; centring halves both. Example: label 40 and caption 16 give spare 24, so bottom
        // shifts are 24 and 20, and centre shifts are 12 and 10.
        const int spare = label.Height() - r.CaptionArea.Height();
        int areaShift = 0, lineShift = 0;
        switch (info.VAlignment()) {
        case TCommonVAlignment::cvaBottom:
            areaShift = spare;
            lineShift = spare - 4;
            break;
        case TCommonVAlignment::cvaCenter:
            areaShift = spare / 2;
            lineShift = (spare - 4) / 2;
            break;
        case TCommonVAlignment::cvaTop:
            break;
        }
        r.CaptionArea = r.CaptionArea.Translated(0, areaShift);
        for (LvRect &entry : r.CaptionLineAreas)
            if (!entry.IsEmpty())
                entry = entry.Translated(0, lineShift);
    }
    // The sort arrow keeps its width and vertical place but starts at the caption's right edge,
    // whichever side was reserved for it.
    if (column->SortDirection() != TLvSortDirection::esdNone) {
        const int w = r.SortGlyphArea.Width();
        r.SortGlyphArea.left = r.CaptionArea.right;
        r.SortGlyphArea.right = r.SortGlyphArea.left + w;
    }
    // These areas take the shrunk cell before CellArea is grown back to the full display
    // rectangle.
    r.ClickSelectArea = r.DragSelectArea = r.SelectionArea = r.FullCaptionArea = r.FocusRepaintArea = r.EditArea =
        r.CellArea;
    r.CellArea = r.CellArea.Inflated(2, 2);
}

} // namespace gdvorn::lv
