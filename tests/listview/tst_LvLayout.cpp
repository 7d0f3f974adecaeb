// Layout, cell sizes, selection, scrolling and the drawing utilities without a widget.

#include "FakeListview.h"

#include "listview/LvUtilities.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

using namespace gdvorn::lv;

// These types are registered so they can be used as data columns, including LvRect inside
// QList<LvRect>.
Q_DECLARE_METATYPE(gdvorn::lv::LvRect)
Q_DECLARE_METATYPE(gdvorn::lv::TLvListStyle)
Q_DECLARE_METATYPE(gdvorn::lv::TLvAdjacent)

namespace {

// The transmission window's list: report view, nine columns, check boxes of 10 points.
void Transmission(FakeListview &lv)
{
    lv.SetView(TLvListStyle::elsReport);
    lv.Header().SetVisible(true);
    lv.Header().SetHeight(25);
    // The widths add up to 944, the report row width that the layout tests expect.
    for (int w : {36, 100, 130, 50, 70, 70, 70, 18, 400})
        lv.Header().Columns().Add()->SetWidth(w);
    lv.PaintInfoItem().SetCheckType(TLvCheckType::ectBox);
    lv.PaintInfoItem().SetCheckFlat(true);
    lv.PaintInfoItem().SetCheckSize(10);
    lv.Selection().SetFullRowSelect(true);
    lv.Selection().SetRectSelect(true);
    lv.Selection().SetMultiSelect(true);
}

// Monospaced metrics: each character is 7 wide and a line is 13 high. So "abcdef" measures 42, and
// the wrap and ellipsis widths below are multiples of 7.
LvTextMetrics Fixed()
{
    LvTextMetrics m;
    m.width = [](const QString &s) { return 7 * int(s.size()); };
    m.height = 13;
    m.averageCharWidth = 7;
    m.maxCharWidth = 7;
    return m;
}

} // namespace

class tst_LvLayout : public QObject {
    Q_OBJECT

private slots:
    void cellSizes()
    {
        FakeListview lv;
        TLvCellSize &report = lv.CellSizes().Report;
        // The default report row height is 17, the row pitch used throughout this file.
        QCOMPARE(report.Height(), 17);
        // Heights are held to at least 1, for both zero and negative values.
        report.SetHeight(0);
        QCOMPARE(report.Height(), 1);
        report.SetHeight(-5);
        QCOMPARE(report.Height(), 1);
        // While AutoSizeCaption is on, the set width of 120 is reported. Turning it off brings
        // back the default width of 75.
        report.SetAutoSizeCaption(true);
        report.SetWidth(120);
        QCOMPARE(report.Width(), 120);
        report.SetAutoSizeCaption(false);
        QCOMPARE(report.Width(), 75);

        FakeListview big;
        // With a larger dpi the defaults scale: report height 17 becomes 21, and a 10-point check
        // box is 17 pixels square instead of 13.
        big.dpi = 120;
        QCOMPARE(big.CellSizes().Report.Height(), 21);
        QCOMPARE(big.CellSizes().Icon.Width(), 94);
        QCOMPARE(big.CheckBoxBound(10), LvRect(0, 0, 17, 17));
        QCOMPARE(lv.CheckBoxBound(10), LvRect(0, 0, 13, 13));
    }

    void unchangedCellWidthStillRebuilds()
    {
        FakeListview lv;
        Transmission(lv);
        TLvItem *item = lv.Items().Add();
        // The rectangle is cleared first, so the comparison passes only if setting the width to
        // its own value lays the items out again.
        item->SetDisplayRect({});
        lv.CellSizes().Report.SetWidth(lv.CellSizes().Report.Width());
        // One report row: 944 wide, from y 2 to 19.
        QCOMPARE(item->DisplayRect(), LvRect(0, 2, 944, 19));
    }

    // The footer margin's caption and alignment lay the groups out again (the item's cleared rectangle
    // comes back); the alignment is kept in the footer's paint info.
    void footerCaptionAndAlignmentRebuild_data()
    {
        QTest::addColumn<bool>("caption");
        QTest::newRow("Caption") << true;
        QTest::newRow("Alignment") << false;
    }

    void footerCaptionAndAlignmentRebuild()
    {
        QFETCH(bool, caption);
        FakeListview lv;
        Transmission(lv);
        TLvItem *item = lv.Items().Add();
        // The cleared rectangle is what proves a rebuild: it only comes back if the footer change
        // lays the groups out.
        item->SetDisplayRect({});
        TLvFooterMargin &footer = lv.PaintInfoGroup().MarginBottom();
        if (caption)
            footer.SetCaption("Total");
        else
            footer.SetAlignment(TAlignment::taCenter);
        QCOMPARE(item->DisplayRect(), LvRect(0, 2, 944, 19));
        // Setting only the caption leaves the footer's alignment at left-justify.
        QCOMPARE(lv.PaintInfoGroup().FooterPaintInfo().Alignment(),
                 caption ? TAlignment::taLeftJustify : TAlignment::taCenter);
    }

    void reportLayout()
    {
        FakeListview lv;
        Transmission(lv);
        for (int i = 0; i < 3; ++i)
            lv.Items().Add();
        TLvGroup *g = lv.Groups()[0];
        // Rows start at y 2 and are 17 high: 2–19, 19–36, 36–53.
        QCOMPARE(lv.Items()[0]->DisplayRect(), LvRect(0, 2, 944, 19));
        QCOMPARE(lv.Items()[1]->DisplayRect(), LvRect(0, 19, 944, 36));
        QCOMPARE(lv.Items()[2]->DisplayRect(), LvRect(0, 36, 944, 53));
        // The last group ends 4 pixels below its last row: 53 + 4 = 57.
        QCOMPARE(g->DisplayRect().bottom, 57);
        QCOMPARE(lv.Items()[2]->VisibleIndex(), 2);

        lv.Items()[1]->SetVisible(false); // a hidden item takes no height
        // The hidden item keeps a zero-height rectangle at the y where it would start, and gets
        // grid row -1. Item 2 moves up into row 1.
        QCOMPARE(lv.Items()[1]->DisplayRect(), LvRect(0, 19, 944, 19));
        QCOMPARE(lv.Items()[2]->DisplayRect().top, 19);
        QCOMPARE(lv.Items()[1]->GridRow(), -1);
        QCOMPARE(lv.Items()[2]->GridRow(), 1);
        QCOMPARE(lv.Items()[2]->GridColumn(), 0);

        TLvGroup *second = lv.Groups().Add();
        second->Items().Add();
        QCOMPARE(g->DisplayRect().bottom, 36); // no longer the last group: no 4-pixel tail
        QCOMPARE(second->Items()[0]->DisplayRect(), LvRect(0, 36, 944, 53));
        // Visible indexes count across groups: items 0 and 2 of the first group are visible, so
        // the second group's first item is index 2.
        QCOMPARE(second->Items()[0]->VisibleIndex(), 2);
    }

    void reportWithoutColumns()
    {
        FakeListview lv;
        lv.SetView(TLvListStyle::elsReport);
        lv.Items().Add();
        // Without columns a row is 0 wide, but it still sits at y 2–19.
        QCOMPARE(lv.Items()[0]->DisplayRect(), LvRect(0, 2, 0, 19));
        QCOMPARE(lv.Groups()[0]->DisplayRect().left, 0);
    }

    void reportRowGeometry()
    {
        // Row 1 of the transmission window: cell, 13-pixel box, 16-pixel image, caption of column 1.
        FakeListview lv;
        Transmission(lv);
        LvImageList images(16, 16);
        images.Add(QImage(16, 16, QImage::Format_ARGB32));
        // The 16 × 16 image list gives column 0 its image area.
        lv.SetImagesSmall(&images);
        TLvItem *item = lv.Items().Add();
        item->SetImageIndex(0);
        item->SetCaptions(1, "590123456789");
        TLvColumns &c = lv.Header().Columns();
        const TLvRectArrayObject r0 = item->ItemRectArray(c[0]);
        // Column 0 is 36 wide. The 13-pixel box sits at x 2, y 4, and the 16-pixel image follows
        // at x 17–33.
        QCOMPARE(r0.CellArea, LvRect(0, 2, 36, 19));
        QCOMPARE(r0.CheckArea, LvRect(2, 4, 15, 17));
        QCOMPARE(r0.ImageArea, LvRect(17, 2, 33, 18));
        const TLvRectArrayObject r1 = item->ItemRectArray(c[1]);
        QCOMPARE(r1.CheckArea.Width(), 0);
        // Column 1 starts at 36; its label and caption begin 4 further in, at 40, and there is no
        // check area.
        QCOMPARE(r1.LabelArea.left, 40);
        QCOMPARE(r1.CaptionArea.left, 40);

        TLvItemHitTestInfoSet hit = 0;
        // The point (5, 8) lies inside the check area, 2–15 across and 4–17 down.
        QVERIFY(item->HitTestAt({5, 8}, hit));
        QVERIFY(hit & ehtOnCheck);
        QVERIFY(hit & ehtOnClickSelectBounds); // full-row select: the whole cell
        QVERIFY(!(hit & ehtOnLabel));
    }

    void walksAndHitTest()
    {
        FakeListview lv(400, 100);
        Transmission(lv);
        for (int i = 0; i < 1000; ++i)
            lv.Items().Add();
        // Row k runs from 2 + 17k to 19 + 17k. The band 40–80 meets row 2 (36–53), row 3 (53–70)
        // and row 4 (70–87); row 1 ends at 36 and is left out.
        const LvRect r(0, 40, 400, 80); // rows at 2 + 17k
        QList<int> met;
        for (TLvItem *it = lv.Groups().FirstVisibleItemInRect(r); it; it = lv.Groups().NextVisibleItemInRect(it, r))
            met << it->Index();
        QCOMPARE(met, (QList<int>{2, 3, 4}));
        TLvItemHitTestInfoSet hit = 0;
        // Window y 25 + 2 is document y 2 (header 25 high).
        QCOMPARE(lv.ItemAt({5, 27}, nullptr, hit), lv.Items()[0]);
        lv.Scrollbars().SetOffsetY(17 * 500);
        // Scrolled by 8500, window y 27 is document y 2 + 8500 = 8502, which is the top of row
        // 500.
        QCOMPARE(lv.ItemAt({5, 27}, nullptr, hit), lv.Items()[500]);
        // The header covers window y 0–25, so y 20 is in it and y 27 is not.
        QVERIFY(lv.IsHeaderPoint({5, 20}));
        QVERIFY(!lv.IsHeaderPoint({5, 27}));
    }

    void baseLayout()
    {
        FakeListview lv(400, 300);
        lv.SetView(TLvListStyle::elsIcon); // cells 75 × 75; 399 - 17 wide without a vertical bar: 5 a row
        for (int i = 0; i < 12; ++i)
            lv.Items().Add();
        // Item 4 is the fifth cell of row 0, at x 300; item 5 starts row 1 at y 75.
        QCOMPARE(lv.Items()[4]->DisplayRect(), LvRect(300, 0, 375, 75));
        QCOMPARE(lv.Items()[5]->DisplayRect(), LvRect(0, 75, 75, 150));
        QCOMPARE(lv.Items()[7]->GridColumn(), 2);
        QCOMPARE(lv.Items()[7]->GridRow(), 1);
        TLvGridGroup *grid = lv.Groups()[0]->Grid();
        // Up from item 7 (row 1, column 2) is item 2, in the same column one row up.
        QCOMPARE(grid->AdjacentItem(lv.Items()[7], eadUp), lv.Items()[2]);
        QCOMPARE(grid->AdjacentItem(lv.Items()[7], eadDown), nullptr); // 12 is past the end, no later group

        lv.width = 50; // narrower than a cell: one column
        lv.Groups().Rebuild(true);
        // With one cell per row, item 1 drops to y 75, and the group is one cell (75) wide.
        QCOMPARE(lv.Items()[1]->DisplayRect(), LvRect(0, 75, 75, 150));
        QCOMPARE(lv.Groups()[0]->DisplayRect().Width(), 75);

        // Visible indexes run over all groups.
        TLvGroup *second = lv.Groups().Add();
        second->Items().Add();
        lv.Items()[3]->SetVisible(false);
        // Twelve items in the first group with item 3 hidden leave 11 visible before the second
        // group, so its first item is visible index 11. Item 4 moves down to index 3.
        QCOMPARE(second->Items()[0]->VisibleIndex(), 11);
        QCOMPARE(lv.Items()[4]->VisibleIndex(), 3);
    }

    void listLayout()
    {
        FakeListview lv(450, 100); // 100 - 17: four 17-pixel rows a column
        lv.SetView(TLvListStyle::elsList);
        for (int i = 0; i < 10; ++i)
            lv.Items().Add();
        // Items 0–3 fill column 0. Item 4 starts column 1 at x 200, so list columns are 200 wide.
        QCOMPARE(lv.Items()[3]->DisplayRect(), LvRect(0, 51, 200, 68));
        QCOMPARE(lv.Items()[4]->DisplayRect(), LvRect(200, 0, 400, 17));
        QCOMPARE(lv.Items()[5]->GridColumn(), 1);
        QCOMPARE(lv.Items()[5]->GridRow(), 1);
        TLvGridGroup *grid = lv.Groups()[0]->Grid();
        // Right and left step by a whole column of four rows: 5 + 4 = 9 and 5 − 4 = 1.
        QCOMPARE(grid->AdjacentItem(lv.Items()[5], eadRight), lv.Items()[9]);
        QCOMPARE(grid->AdjacentItem(lv.Items()[5], eadLeft), lv.Items()[1]);
        // Paging stays in the column: page down from item 5 goes to item 7, the column's last row,
        // and page up to item 4, its first row.
        QCOMPARE(grid->AdjacentItem(lv.Items()[5], eadPageDown), lv.Items()[7]);
        QCOMPARE(grid->AdjacentItem(lv.Items()[5], eadPageUp), lv.Items()[4]);
        // Down from the last item stays on it and does not return null.
        QCOMPARE(grid->AdjacentItem(lv.Items()[9], eadDown), lv.Items()[9]);

        lv.height = 10; // shorter than a cell: one row a column
        lv.Groups().Rebuild(true);
        // With one row per column, item 1 moves beside item 0, into column 1.
        QCOMPARE(lv.Items()[1]->DisplayRect(), LvRect(200, 0, 400, 17));
        QCOMPARE(lv.Groups()[0]->Grid()->RowCount(), 1);
    }

    // List columns hold exactly the row count: an item's grid row and column (what navigation divides by)
    // are where it is drawn. Client 450 wide; height 100 leaves 83 for 17-pixel cells (four rows), 102
    // leaves 85 (exactly five cells, still four rows).
    void listColumns_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<bool>>("visible");
        QTest::addColumn<QList<LvRect>>("rects"); // of the visible items
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("right");

        const bool T = true, F = false;
        const LvRect c0r0(0, 0, 200, 17), c0r1(0, 17, 200, 34), c0r2(0, 34, 200, 51), c0r3(0, 51, 200, 68),
            c1r0(200, 0, 400, 17), c1r1(200, 17, 400, 34);
        QTest::newRow("hidden item at a column's end leaves no gap")
            << 100 << QList<bool>{T, T, T, T, F, T, T} << QList<LvRect>{c0r0, c0r1, c0r2, c0r3, c1r0, c1r1} << 2
            << 400;
        QTest::newRow("hidden last item after a full column adds no column")
            << 100 << QList<bool>{T, T, T, T, F} << QList<LvRect>{c0r0, c0r1, c0r2, c0r3} << 1 << 200;
        QTest::newRow("hidden items inside a column") << 100 << QList<bool>{F, T, F, T}
                                                      << QList<LvRect>{c0r0, c0r1} << 1 << 200;
        QTest::newRow("column that fits exactly") << 102 << QList<bool>{T, T, T, T, T}
                                                  << QList<LvRect>{c0r0, c0r1, c0r2, c0r3, c1r0} << 2 << 400;
    }

    void listColumns()
    {
        QFETCH(int, height);
        QFETCH(QList<bool>, visible);
        FakeListview lv(450, height);
        lv.SetView(TLvListStyle::elsList);
        for (bool v : visible)
            lv.Items().Add()->SetVisible(v);
        TLvGroup *group = lv.Groups()[0];
        QList<LvRect> rects;
        for (TLvItem *item : group->VisibleItems()) {
            rects << item->DisplayRect();
            // Grid coordinates have to match the drawn position: column = left / 200, and row =
            // top / 17.
            QCOMPARE(item->GridColumn(), item->DisplayRect().left / 200);
            QCOMPARE(item->GridRow(), item->DisplayRect().top / 17);
        }
        QTEST(rects, "rects");
        QCOMPARE(group->Grid()->RowCount(), 4);
        QTEST(group->Grid()->ColumnCount(), "columns");
        QTEST(group->DisplayRect().right, "right");
        // With five visible items, the fifth is the only one in column 1. Right from item 0 has to
        // reach it, not item 1 below.
        if (group->VisibleItemCount() == 5) // right of the first item is the one beside it, not below it
            QCOMPARE(group->Grid()->AdjacentItem(lv.Items()[0], eadRight), lv.Items()[4]);
    }

    // A measured cell height of 0 (AutoSizeCaption) lays the list out without dividing by it.
    void listWithZeroCellHeight()
    {
        FakeListview lv(450, 100);
        lv.SetView(TLvListStyle::elsList);
        TLvCellSize &list = lv.CellSizes().List;
        list.SetAutoSizeCaption(true);
        list.SetHeight(0);
        for (int i = 0; i < 3; ++i)
            lv.Items().Add()->SetCaption("Item");
        lv.Groups().Rebuild(true);
        TLvGridGroup *grid = lv.Groups()[0]->Grid();
        QCOMPARE(list.Height(), 0);
        // With a measured height of 0, every item sits at y 0 and is 0 high, at the list's
        // measured width.
        QCOMPARE(lv.Items()[2]->DisplayRect(), LvRect(0, 0, list.Width(), 0));
        QCOMPARE(grid->ColumnCount(), 1);
        // The row count does not come from dividing by the height; it only needs to be at least 3,
        // so all three items fit in one column.
        QVERIFY(grid->RowCount() >= 3);
        QCOMPARE(grid->AdjacentItem(lv.Items()[1], eadDown), lv.Items()[2]);
        QCOMPARE(grid->AdjacentItem(lv.Items()[1], eadPageDown), lv.Items()[2]);
    }

    void iconLayout()
    {
        FakeListview lv(400, 300);
        lv.SetView(TLvListStyle::elsIcon);
        LvImageList large(32, 32);
        lv.SetImagesLarge(&large);
        TLvItem *item = lv.Items().Add();
        item->SetImageIndex(0);
        item->SetCaption("Arquivo");
        TLvRectArrayObject r = item->ItemRectArray(nullptr);
        QCOMPARE(r.CellArea, LvRect(1, 0, 75, 75));
        // The 32-pixel image is centred in the cell 1–75: 38 − 16 = 22.
        QCOMPARE(r.ImageArea, LvRect(22, 2, 54, 38)); // centred, 2 from the top, 4 taller than the image
        QCOMPARE(r.CheckArea, LvRect(1, 38, 1, 75));
        QCOMPARE(r.LabelArea, LvRect(1, 39, 75, 75));
        QCOMPARE(r.CaptionArea, LvRect(13, 41, 62, 54)); // 49 wide, centred in 70, at the top
        QCOMPARE(r.SelectionArea, LvRect(11, 39, 64, 56));
        QCOMPARE(r.ClickSelectArea, LvRect(13, 2, 62, 54));

        lv.PaintInfoItem().SetCheckType(TLvCheckType::ectBox);
        r = item->ItemRectArray(nullptr);
        QCOMPARE(r.CheckArea, LvRect(3, 39, 19, 55)); // below the image, CheckIndent from the left

        // Two lines at most; the focused item of a focused control shows the whole caption.
        lv.PaintInfoItem().SetCheckType(TLvCheckType::ectNone);
        item->SetCaption("aaaa bbbb cccc dddd eeee");
        r = item->ItemRectArray(nullptr);
        // The caption is cut to two 13-pixel lines (26); the whole caption needs three lines (39).
        QCOMPARE(r.CaptionArea.Height(), 26);
        QCOMPARE(r.FullCaptionArea.Height(), 39);
        item->SetFocused(true);
        QCOMPARE(item->ItemRectArray(nullptr).CaptionArea.Height(), 39);
        // The last group grows so that the focused caption stays inside it (41 + 39 = 80).
        lv.Groups().Rebuild(true);
        QCOMPARE(lv.Groups()[0]->DisplayRect().bottom, 80);
    }

    void thumbnailLayout()
    {
        FakeListview lv(400, 300);
        lv.SetView(TLvListStyle::elsThumbnail); // 125 × 143 cells, border 4
        TLvItem *item = lv.Items().Add();
        item->SetCaption("Foto");
        TLvRectArrayObject r = item->ItemRectArray(nullptr);
        // The cell is inset by the border of 4 on every side: 125 − 4 = 121 and 143 − 4 = 139.
        QCOMPARE(r.CellArea, LvRect(4, 4, 121, 139));
        QCOMPARE(r.ImageArea, LvRect(4, 4, 121, 113)); // two caption lines below the picture
        QCOMPARE(r.LabelArea, LvRect(8, 114, 121, 139));
        QCOMPARE(r.CaptionArea, LvRect(50, 120, 78, 133)); // centred both ways
        QCOMPARE(r.DragSelectArea, r.CaptionArea);
        QCOMPARE(r.ClickSelectArea, LvRect(4, 4, 121, 135));
        // A rubber band counts only the picture less a tenth of its width all round.
        const LvRect band(50, 118, 60, 125);
        // The band at 50–60 × 118–125 touches the caption area, but with the picture-only test
        // (true) it misses the inset picture.
        QVERIFY(item->View()->RectTouchesItem(item, band, false));
        QVERIFY(!item->View()->RectTouchesItem(item, band, true));
        // A rectangle well inside the picture counts even with the picture-only test.
        QVERIFY(item->View()->RectTouchesItem(item, LvRect(60, 60, 70, 70), true));

        lv.PaintInfoItem().SetHideCaption(true);
        r = item->ItemRectArray(nullptr);
        // With the caption hidden, the picture fills the whole cell and becomes the selection
        // area.
        QCOMPARE(r.ImageArea, r.CellArea);
        QVERIFY(r.CaptionArea.IsEmpty() && r.LabelArea.IsEmpty());
        QCOMPARE(r.SelectionArea, r.ImageArea);

        lv.SetView(TLvListStyle::elsFilmStrip);
        // Switching to film strip swaps in a different view object, which the test checks by its
        // ClassName.
        QCOMPARE(QString(item->View()->ClassName()), QString("TLvViewFilmStripItem"));
    }

    void tileLayout()
    {
        FakeListview lv(400, 300);
        lv.SetView(TLvListStyle::elsTile); // 218 × 58 cells, border 4
        lv.PaintInfoItem().SetTileDetailCount(4);
        TLvItem *item = lv.Items().Add();
        item->SetCaption("Nome");
        item->SetCaptions(1, "Tipo");
        item->SetDetails(1, 1);
        item->SetDetails(2, 2); // column 2 has no caption: the lines stop there
        item->SetDetails(3, 1);
        const TLvRectArrayObject r = item->ItemRectArray(nullptr);
        // With no check type, the check area is a zero-wide strip at the border, x 4. The image
        // area is 4 wide because no image list is set.
        QCOMPARE(r.CheckArea, LvRect(4, 4, 4, 54));
        QCOMPARE(r.ImageArea, LvRect(6, 4, 10, 54));
        QCOMPARE(r.LabelArea, LvRect(16, 4, 212, 54));
        // Two caption lines: the caption itself and column 1's "Tipo". Detail 2 points at a column
        // with no caption, so the lines stop there.
        QCOMPARE(r.CaptionLineAreas.size(), std::size_t(2));
        QCOMPARE(r.CaptionLineAreas[0], LvRect(16, 16, 44, 29)); // centred vertically: down by (50 - 26) / 2
        QCOMPARE(r.CaptionLineAreas[1], LvRect(16, 29, 44, 42));
        QCOMPARE(r.CaptionArea, LvRect(16, 16, 44, 42));
        QCOMPARE(r.DragSelectArea, LvRect(16, 16, 39, 42)); // less a fifth of the width
        QCOMPARE(r.ClickSelectArea, LvRect(6, 4, 44, 54));
    }

    void customImageSize()
    {
        FakeListview lv(400, 300);
        lv.SetView(TLvListStyle::elsSmallIcon);
        LvImageList small(16, 16);
        lv.SetImagesSmall(&small);
        TLvItem *item = lv.Items().Add();
        item->SetImageIndex(0);
        QCOMPARE(item->ItemRectArray(nullptr).ImageArea.Width(), 16);
        // With both handlers set, the size handler's 40 × 10 replaces the image list's 16 × 16.
        lv.OnItemImageDrawIsCustom = [](TLvItem *, TLvColumn *, bool &custom) { custom = true; };
        lv.OnItemImageGetSize = [](TLvItem *, TLvColumn *, int &w, int &h) {
            w = 40;
            h = 10;
        };
        const TLvRectArrayObject r = item->ItemRectArray(nullptr);
        QCOMPARE(r.ImageArea.Width(), 40);
        QCOMPARE(r.ImageArea.Height(), 10);
    }

    void adjacentAcrossGroups()
    {
        FakeListview lv(400, 300);
        lv.SetView(TLvListStyle::elsIcon); // five cells a row
        for (int i = 0; i < 7; ++i)
            lv.Items().Add();
        // Group A has seven items: row 0 holds items 0–4 and row 1 holds items 5–6. Group B holds
        // three items in one row below.
        TLvGroup *a = lv.Groups()[0];
        TLvGroup *b = lv.Groups().Add();
        for (int i = 0; i < 3; ++i)
            b->Items().Add();
        TLvItems &ai = a->Items();
        TLvItems &bi = b->Items();
        QCOMPARE(b->Grid()->AdjacentItem(bi[2], eadUp), ai[2]); // A's last row has no column 2
        QCOMPARE(b->Grid()->AdjacentItem(bi[1], eadUp), ai[6]);
        QCOMPARE(a->Grid()->AdjacentItem(ai[3], eadDown), bi[2]); // B has no column 3: the nearest to its left
        QCOMPARE(a->Grid()->AdjacentItem(ai[6], eadDown), bi[1]);
        // Left from B's first item goes back to A's last item, and right from A's last item goes
        // on to B's first.
        QCOMPARE(b->Grid()->AdjacentItem(bi[0], eadLeft), ai[6]);
        QCOMPARE(a->Grid()->AdjacentItem(ai[6], eadRight), bi[0]);
        // Down from B's last row goes nowhere, since no group follows.
        QCOMPARE(b->Grid()->AdjacentItem(bi[2], eadDown), nullptr);

        lv.SetView(TLvListStyle::elsList); // 300 - 17 high: sixteen rows a column, groups side by side
        // 69 − 17 = 52 leaves room for three 17-pixel rows. A then fills columns of 0–2 and 3–5,
        // and item 6 sits alone in column 2.
        lv.height = 17 * 3 + 18;           // three rows
        lv.Groups().Rebuild(true);
        QCOMPARE(a->Grid()->RowCount(), 3);
        QCOMPARE(b->Grid()->AdjacentItem(bi[1], eadLeft), ai[4]); // A's last column holds row 0 only
        QCOMPARE(b->Grid()->AdjacentItem(bi[0], eadLeft), ai[6]);
        // Right from A's item 5 (row 2): A's last column has no row 2, so the move goes into B's
        // first column, to row 2, which is bi[2].
        QCOMPARE(a->Grid()->AdjacentItem(ai[5], eadRight), bi[2]);
        QCOMPARE(a->Grid()->AdjacentItem(ai[6], eadRight), bi[0]);
    }

    // Groups A (three items), B (two, disabled) and C (two): the keys pass over B as they pass over a
    // collapsed group, since its items cannot take the focus. Items are named by group and index.
    void navigationPassesADisabledGroup_data()
    {
        QTest::addColumn<TLvListStyle>("view");
        QTest::addColumn<QString>("from");
        QTest::addColumn<TLvAdjacent>("direction");
        QTest::addColumn<QString>("to"); // empty: nothing

        const TLvListStyle icon = TLvListStyle::elsIcon, list = TLvListStyle::elsList;
        QTest::newRow("icon, right at a group's end") << icon << "A2" << eadRight << "C0";
        QTest::newRow("icon, left at a group's start") << icon << "C0" << eadLeft << "A2";
        QTest::newRow("icon, down") << icon << "A1" << eadDown << "C1";
        QTest::newRow("icon, up") << icon << "C1" << eadUp << "A1";
        QTest::newRow("list, right") << list << "A0" << eadRight << "C0";
        QTest::newRow("list, left") << list << "C1" << eadLeft << "A1";
        QTest::newRow("list, down") << list << "A2" << eadDown << "C0";
        QTest::newRow("report, up") << TLvListStyle::elsReport << "C0" << eadUp << "A2";
        // From C1, only the disabled group D follows, so there is nothing to move to.
        QTest::newRow("nothing but the disabled group beyond") << icon << "C1" << eadRight << "";
    }

    void navigationPassesADisabledGroup()
    {
        QFETCH(TLvListStyle, view);
        QFETCH(QString, from);
        QFETCH(TLvAdjacent, direction);
        // Groups A–D are built below, with B and D disabled.
        FakeListview lv(400, 300); // icon: five cells a row; list: sixteen rows a column
        lv.SetView(view);
        // The single column gives the report rows some width.
        lv.Header().Columns().Add()->SetWidth(100);
        const char *names[] = {"A", "B", "C", "D"};
        const int counts[] = {3, 2, 2, 1};
        QHash<QString, TLvItem *> items;
        for (int g = 0; g < 4; ++g) {
            TLvGroup *group = lv.Groups().Add();
            for (int i = 0; i < counts[g]; ++i) {
                TLvItem *item = group->Items().Add();
                item->SetCaption(names[g] + QString::number(i));
                items[item->Caption()] = item;
            }
        }
        lv.Groups()[1]->SetEnabled(false);
        lv.Groups()[3]->SetEnabled(false);
        // Layout is rebuilt after the enabled flags change, so the grids reflect the disabled
        // groups.
        lv.Groups().Rebuild(true);
        // The collection-level AdjacentItem is used here because it crosses group borders.
        TLvItem *to = lv.Groups().AdjacentItem(items[from], direction);
        QTEST(to ? to->Caption() : QString(), "to");
    }

    void emptyGroupHasNoGridRow()
    {
        FakeListview lv;
        lv.SetView(TLvListStyle::elsIcon);
        TLvItem *item = lv.Items().Add();
        lv.Groups()[0]->SetExpanded(false); // counts 0: no division by zero
        QCOMPARE(lv.Groups()[0]->Grid()->ColumnCount(), 0);
        QCOMPARE(item->GridColumn(), -1);
        QCOMPARE(item->GridRow(), -1);
    }

    void adjacentItems()
    {
        // Header 25 plus room for five 17-pixel rows.
        FakeListview lv(400, 25 + 17 * 5);
        Transmission(lv);
        for (int i = 0; i < 20; ++i)
            lv.Items().Add();
        TLvGridGroup *grid = lv.Groups()[0]->Grid();
        QCOMPARE(grid->AdjacentItem(lv.Items()[0], eadDown), lv.Items()[1]);
        QCOMPARE(grid->AdjacentItem(lv.Items()[19], eadDown), nullptr);
        QCOMPARE(grid->AdjacentItem(lv.Items()[0], eadUp), nullptr);
        QCOMPARE(grid->AdjacentItem(lv.Items()[0], eadPageDown), lv.Items()[4]); // the last row showing
        // From item 4 another page lands four rows on, at item 8.
        QCOMPARE(grid->AdjacentItem(lv.Items()[4], eadPageDown), lv.Items()[8]);
        lv.Items()[3]->SetVisible(false);
        // Asking from a hidden item, which has no grid row, raises ELvAssertion.
        QVERIFY_THROWS_EXCEPTION(ELvAssertion, grid->AdjacentItem(lv.Items()[3], eadDown));
    }

    void selection()
    {
        FakeListview lv;
        Transmission(lv);
        for (int i = 0; i < 100; ++i)
            lv.Items().Add();
        int changed = 0, bulk = 0;
        lv.OnItemSelectionChanged = [&](TLvItem *) { ++changed; };
        lv.OnItemSelectionsChanged = [&] { ++bulk; };
        // Item 7 refuses to be selected.
        lv.OnItemSelectionChanging = [&](TLvItem *item, bool &allow) { allow = item->Index() != 7; };
        lv.Selection().SelectAll();
        // 100 items minus the refusing one: 99 single events, but only one bulk event for the
        // whole SelectAll.
        QCOMPARE(changed, 99);
        QCOMPARE(bulk, 1);
        QCOMPARE(lv.Selection().Count(), 99);
        lv.Selection().ClearAll();
        QCOMPARE(lv.Selection().Count(), 0);
        QCOMPARE(bulk, 2);
        lv.Selection().ClearAll(); // nothing selected: no event
        QCOMPARE(bulk, 2);

        lv.Selection().SelectRange(lv.Items()[9], lv.Items()[5], true, false); // reversed
        QCOMPARE(lv.Selection().Count(), 4); // 5, 6, 8, 9: 7 refuses
        QCOMPARE(lv.Selection().First(), lv.Items()[5]);

        // Turning multi-select off clears the selection, and SelectAll then selects nothing.
        lv.Selection().SetMultiSelect(false);
        QCOMPARE(lv.Selection().Count(), 0);
        lv.Selection().SelectAll();
        QCOMPARE(lv.Selection().Count(), 0);
        lv.Items()[3]->SetSelected(true);
        lv.Items()[4]->SetSelected(true); // single selection: the other goes, the new one has the focus
        QVERIFY(!lv.Items()[3]->Selected());
        // In single selection the newly selected item also takes the focus.
        QCOMPARE(lv.Selection().FocusedItem(), lv.Items()[4]);
    }

    void selectionGroups()
    {
        FakeListview lv;
        Transmission(lv);
        for (int i = 0; i < 6; ++i)
            lv.Items().Add();
        lv.Selection().SetGroupSelections(true);
        for (int i = 1; i <= 3; ++i)
            lv.Items()[i]->SetSelected(true);
        lv.Items()[5]->SetSelected(true);
        // Items 1–3 are a run of adjacent selected items and share one selection group.
        const auto run = lv.Items()[1]->SelectionGroup();
        QVERIFY(run);
        QCOMPARE(lv.Items()[3]->SelectionGroup(), run);
        QCOMPARE(run->FirstItem, lv.Items()[1]);
        // The run spans rows 1–3: from 19 to row 3's bottom at 70, the full 944 width.
        QCOMPARE(run->DisplayRect, LvRect(0, 19, 944, 70));
        QVERIFY(!lv.Items()[5]->SelectionGroup()); // a lone selected item has none
        QVERIFY(!lv.Items()[0]->SelectionGroup());
        lv.Items()[2]->SetSelected(false);
        // Deselecting the middle item breaks the run, and items 1 and 3, now alone, have no group.
        QVERIFY(!lv.Items()[1]->SelectionGroup());
        QVERIFY(!lv.Items()[3]->SelectionGroup());
        lv.Selection().SelectAll(); // one rebuild at the end of the bracket
        QCOMPARE(lv.Items()[0]->SelectionGroup()->Items.size(), std::size_t(6));
    }

    void bracketsCloseWhenAHandlerThrows()
    {
        FakeListview lv;
        Transmission(lv);
        for (int i = 0; i < 5; ++i)
            lv.Items().Add();
        int bulk = 0;
        lv.OnItemSelectionsChanged = [&] { ++bulk; };
        lv.OnItemSelectionChanged = [&](TLvItem *item) {
            if (item->Index() == 2)
                throw std::runtime_error("handler");
        };
        // The handler throws at item 2, yet the bracket still closes and the bulk event fires
        // once.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, lv.Selection().SelectAll());
        QCOMPARE(bulk, 1);
        lv.OnItemSelectionChanged = nullptr;
        // The failed bracket did not leave the selection stuck inside one; this change is
        // announced at once.
        lv.Items()[4]->SetSelected(true); // outside a bracket again: at once
        QCOMPARE(bulk, 2);
        // A handler failing as the bracket closes reaches the caller; the next change is announced again.
        lv.OnItemSelectionsChanged = [&] {
            ++bulk;
            throw std::runtime_error("closing");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, lv.Selection().ClearAll());
        QCOMPARE(bulk, 3);
        // Even after a closing handler threw, the next bracket still announces its change.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, lv.Selection().SelectAll());
        QCOMPARE(bulk, 4);
    }

    void rubberBandSelectsWhatItCovers()
    {
        FakeListview lv;
        Transmission(lv);
        lv.Selection().SetEnableDragSelect(true);
        for (int i = 0; i < 10; ++i)
            lv.Items().Add();
        TLvDragRectManager &band = lv.DragRectManager();
        // Accept has to succeed before Begin. Drag takes the moving corner and the key states.
        QVERIFY(band.Accept(TCommonMouseButton::cmbLeft, {300, 5}));
        band.Begin();
        band.Drag({300, 40}, 0); // rows 0..2
        QCOMPARE(lv.Selection().Count(), 3);
        band.Drag({300, 25}, 0); // shrinks back: rows 0..1
        QCOMPARE(lv.Selection().Count(), 2);
        band.End();
        // Ending the band keeps what it selected.
        QCOMPARE(lv.Selection().Count(), 2);

        // With Ctrl the swept rows are inverted, and restored when the band shrinks back.
        QVERIFY(band.Accept(TCommonMouseButton::cmbLeft, {300, 1}));
        band.Begin();
        band.Drag({300, 40}, cksControl); // rows 0..2
        // Rows 0 and 1 were left selected by the first band, so Ctrl inverts them off and row 2
        // on. Shrinking back to row 0 restores rows 1 and 2.
        QVERIFY(!lv.Items()[0]->Selected());
        QVERIFY(!lv.Items()[1]->Selected());
        QVERIFY(lv.Items()[2]->Selected());
        band.Drag({300, 10}, cksControl); // back to row 0
        QVERIFY(!lv.Items()[0]->Selected());
        QVERIFY(lv.Items()[1]->Selected());
        QVERIFY(!lv.Items()[2]->Selected());
    }

    void scrolling()
    {
        FakeListview lv(400, 125); // 100 below the header
        Transmission(lv);
        QStringList log;
        lv.OnScroll = [&](int dx, int dy) { log << QString("%1,%2").arg(dx).arg(dy); };
        for (int i = 0; i < 100; ++i)
            lv.Items().Add();
        QVERIFY(lv.vBar);
        QVERIFY(lv.hBar); // 944 wide
        // The largest offset is the document height plus the header, less the client height of
        // 125.
        const int maxY = lv.Scrollbars().ViewRect().Height() + 25 - 125;
        // A page is the item area under the header; the range still ends at the largest offset.
        QCOMPARE(lv.vInfo.maximum, lv.Scrollbars().ViewRect().Height() - 1);
        QCOMPARE(lv.vInfo.page, 100);
        QCOMPARE(lv.vInfo.maximum - lv.vInfo.page + 1, maxY);
        lv.Scrollbars().VertScroll(SB_PAGEDOWN, 0);
        // A page is the 100-pixel item area below the header.
        QCOMPARE(lv.Scrollbars().OffsetY(), 100);
        lv.Scrollbars().VertScroll(SB_PAGEUP, 0);
        QCOMPARE(lv.Scrollbars().OffsetY(), 0);
        log.clear();
        lv.Scrollbars().VertScroll(SB_LINEDOWN, 0);
        // A line is one 17-pixel row.
        QCOMPARE(lv.Scrollbars().OffsetY(), 17);
        lv.Scrollbars().VertScroll(SB_BOTTOM, 0);
        QCOMPARE(lv.Scrollbars().OffsetY(), maxY);
        lv.Scrollbars().VertScroll(SB_LINEDOWN, 0); // at the end: no change, no event
        // The log holds only the line-down and bottom scrolls. The last line-down, already at the
        // end, moved nothing.
        QCOMPARE(log.size(), 2);
        lv.Scrollbars().VertScroll(SB_TOP, 0);
        QCOMPARE(lv.Scrollbars().OffsetY(), 0);
        lv.Scrollbars().HorzScroll(SB_PAGEDOWN, 0);
        // A horizontal page is the client width of 400.
        QCOMPARE(lv.Scrollbars().OffsetX(), 400);
        lv.Scrollbars().HorzScroll(SB_TOP, 0);
        QCOMPARE(lv.Scrollbars().OffsetX(), 0);
        int ends = -1;
        lv.OnScrollEnd = [&](int bar) { ends = bar; };
        lv.Scrollbars().HorzScroll(SB_ENDSCROLL, 0);
        // SB_ENDSCROLL on the horizontal bar reports bar 1 to OnScrollEnd.
        QCOMPARE(ends, 1);
    }

    void noBarForADocumentOnePixelNarrower()
    {
        FakeListview lv(945, 300);
        Transmission(lv); // 944 wide
        lv.Items().Add();
        // A client of 945 holds the 944-wide document, so no horizontal bar is shown. At 942 it no
        // longer fits.
        QVERIFY(!lv.hBar);
        lv.width = 942;
        lv.Scrollbars().ReCalculateScrollbars(true, true);
        QVERIFY(lv.hBar);
    }

    void wheel()
    {
        FakeListview lv(400, 25 + 100);
        Transmission(lv);
        for (int i = 0; i < 100; ++i)
            lv.Items().Add();
        lv.Scrollbars().Wheel(-120, 0, 3);
        // One notch of −120 at 3 lines scrolls three 17-pixel rows: 51.
        QCOMPARE(lv.Scrollbars().OffsetY(), 51);
        lv.Scrollbars().Wheel(120, 0, 3);
        QCOMPARE(lv.Scrollbars().OffsetY(), 0);
        lv.CellSizes().Report.SetHeight(300); // taller than the client: still one line a notch
        lv.Scrollbars().Wheel(-120, 0, 3);
        // With 300-pixel rows, one notch still moves one whole row, 300.
        QCOMPARE(lv.Scrollbars().OffsetY(), 300);
    }

    void listSnapping()
    {
        FakeListview lv(450, 100);
        lv.SetView(TLvListStyle::elsList);
        QCOMPARE(lv.WheelMouseDefaultScroll(), TLvDefaultWheelScroll::edwsHorz);
        for (int i = 0; i < 60; ++i)
            lv.Items().Add();
        // The offset snaps to a whole 200-wide column, both when it is set directly and on a line
        // scroll.
        lv.Scrollbars().SetOffsetX(130);
        QCOMPARE(lv.Scrollbars().OffsetX() % 200, 0);
        lv.Scrollbars().HorzScroll(SB_LINEDOWN, 0);
        QCOMPARE(lv.Scrollbars().OffsetX() % 200, 0);
    }

    void endEllipsis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("result");
        QTest::newRow("fits") << "abcdef" << 42 << "abcdef";
        // 35 fits five 7-pixel characters: "ab" plus the three dots.
        QTest::newRow("ab...") << "abcdef" << 35 << "ab...";
        // When even "ab..." is too wide, only the dots are left.
        QTest::newRow("narrower than the dots") << "abcdef" << 10 << "...";
        QTest::newRow("empty") << "" << 0 << "";
    }

    void endEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, result);
        QCOMPARE(EndEllipsis(Fixed(), text, width), result);
    }

    void wordWrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines");
        // 49 fits seven characters, so "one two" fills the first line exactly.
        QTest::newRow("two lines") << "one two three" << 7 * 7 << -1 << QStringList{"one two", "three"};
        // With a limit of 1, the rest of the text stays on the last allowed line.
        QTest::newRow("limit 1 keeps the rest") << "one two three" << 7 * 7 << 1 << QStringList{"one two three"};
        QTest::newRow("no empty lines") << "a\n\nb" << 70 << -1 << QStringList{"a", "b"};
        QTest::newRow("width 0") << "abc" << 0 << -1 << QStringList{};
        QTest::newRow("narrower than a character") << "abc" << 5 << -1 << QStringList{"abc"};
        // With no space to break at, a word is cut at the width: three characters of 7 = 21.
        QTest::newRow("no space breaks a word") << "abcdef" << 21 << -1 << QStringList{"abc", "def"};
    }

    void wordWrap()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        QCOMPARE(WordWrap(Fixed(), text, width, limit), lines);
    }

    void drawTextCalc()
    {
        LvRect r(10, 0, 30, 20); // narrower than "abcdef" (42)
        DrawTextWide(Fixed(), nullptr, QFont(), Qt::black, "abcdef", r, -1,
                     dtSingleLine | dtCalcRect | dtCalcRectAdjustRight | dtCalcRectKeepWithin);
        // Calc-rect with adjust-right widens the rectangle to the text: 10 + 42 = 52, one line of
        // 13 high.
        QCOMPARE(r, LvRect(10, 0, 52, 13));
        LvRect centred(10, 0, 52, 20), left(10, 0, 52, 20);
        DrawTextWide(Fixed(), nullptr, QFont(), Qt::black, "abcdef", centred, -1, dtSingleLine | dtCalcRect | dtCenter);
        DrawTextWide(Fixed(), nullptr, QFont(), Qt::black, "abcdef", left, -1, dtSingleLine | dtCalcRect);
        // When only calculating, dtCenter does not move the rectangle the call returns.
        QCOMPARE(centred, left);
    }

    void blending_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("result");
        QTest::newRow("alpha 0 keeps") << 0 << 0x20;
        QTest::newRow("alpha 256 copies") << 256 << 0xC0;
        // Half of the way from 0x20 to 0xC0: 0x20 + 0x50 = 0x70.
        QTest::newRow("half") << 128 << 0x70;
    }

    void blending()
    {
        QFETCH(int, alpha);
        QFETCH(int, result);
        const std::uint32_t source = 0xC0C0C0C0;
        std::uint32_t dest = 0x20202020;
        BlendLineConstant(&source, &dest, 1, alpha, 0);
        QCOMPARE(int(dest & 0xFF), result);
    }

    void centreAndConversions()
    {
        // A 4-wide rectangle centred in a 10-wide one starts at 3; the result stays within the
        // outer rectangle's 0–10 height.
        QCOMPARE(CenterRectInRect({0, 0, 10, 10}, {0, 0, 4, 20}), LvRect(3, 0, 7, 10));
        QCOMPARE(KeyStatesToDropEffect(cksControl), TCommonDropEffect::cdeCopy);
        QCOMPARE(KeyStatesToDropEffect(cksControl | cksShift), TCommonDropEffect::cdeLink);
        QCOMPARE(KeyStatesToDropEffect(0), TCommonDropEffect::cdeMove);
        QCOMPARE(KeyStatesFromMouseKeys(1 | 8), TCommonKeyStates(cksLButton | cksControl | cksButton));
        // Step 1 of 2 from black to white gives 128 in each channel.
        QCOMPARE(GradientColor(QColor(0, 0, 0), QColor(255, 255, 255), 0, 2, 1), QColor(128, 128, 128));
        // The prefix compare ignores case and gives 0 when the second string starts the first; a
        // longer second string is no match.
        QCOMPARE(ComparePrefixWide("Abcdef", "aBC"), 0);
        QVERIFY(ComparePrefixWide("ab", "abc") != 0);
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // QTest::qExec runs each private slot in the order it is declared, feeding every _data slot's
    // rows to the test of the same name.
    tst_LvLayout t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_LvLayout.moc"
