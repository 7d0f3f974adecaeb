// Columns and the header without a widget: widths, positions, sort direction, scrolling a column into
// view, the header's layout and height, and its mouse handling (clicks, resizing, check boxes, spring).

#include "FakeListview.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdint>

using namespace gdvorn::lv;

namespace {

// A report list with columns of the given widths.
void Columns(FakeListview &lv, const std::vector<int> &widths)
{
    // The report view and a visible header give the header its 21-pixel band, which the mouse and
    // rectangle checks below depend on. Columns are appended in order, so each column's starting
    // position equals its index.
    lv.SetView(TLvListStyle::elsReport);
    lv.Header().SetVisible(true);
    for (int w : widths)
        lv.Header().Columns().Add()->SetWidth(w);
}

// Records the menus the header pops up (window coordinates).
class MenuListview : public FakeListview {
public:
    using FakeListview::FakeListview;
    // Stores each menu and point instead of showing anything, so dropDownButton can check which
    // menu popped up and where.
    void PopupMenu(QMenu *menu, QPoint windowPoint) override { popups.push_back({menu, windowPoint}); }
    std::vector<std::pair<QMenu *, QPoint>> popups;
};

// Turns the sort direction into a short string so that failed QCOMPAREs are readable; any value
// other than ascending or descending reads as "none".
QString SortState(TLvColumn *c)
{
    switch (c->SortDirection()) {
    case TLvSortDirection::esdAscending: return "asc";
    case TLvSortDirection::esdDescending: return "desc";
    default: return "none";
    }
}

} // namespace

// Each slot builds its own FakeListview, so no header, column or capture state carries over from
// one test to the next.
class tst_LvHeader : public QObject {
    Q_OBJECT

private slots:
    // A column added after three others takes position 3 and a default width of 50, and a negative
    // width is clamped to 0. Column 1's display rectangle starts after column 0 (left 10), ends at
    // 10 + 20 = 30, and is as tall as the 21-pixel header.
    void columnDefaultsAndWidth()
    {
        FakeListview lv;
        Columns(lv, {10, 20, 30});
        TLvColumn *c = lv.Header().Columns().Add();
        QCOMPARE(c->Position(), 3);
        QCOMPARE(c->Width(), 50);
        c->SetWidth(-5);
        QCOMPARE(c->Width(), 0);
        QCOMPARE(lv.Header().Columns()[1]->DisplayRect(), LvRect(10, 0, 30, 21));
    }

    // Moving a column shifts the ones it passes over by one. In "0 to 3 of five", columns 1, 2 and
    // 3 slide left to positions 0, 1 and 2, and column 4 keeps position 4.
    void positions_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("positions"); // by index after the move

        QTest::newRow("0 to 3 of five") << 5 << 0 << 3 << QList<int>{3, 0, 1, 2, 4};
        QTest::newRow("4 to 1 of five") << 5 << 4 << 1 << QList<int>{0, 2, 3, 4, 1};
        // A target past the end is clamped to the last position: column 0 goes to 2, and columns 1
        // and 2 slide left to 0 and 1.
        QTest::newRow("99 clamps to the last") << 3 << 0 << 99 << QList<int>{2, 0, 1};
        // A negative target is clamped to 0: column 2 goes first, and columns 0 and 1 shift right
        // to 1 and 2.
        QTest::newRow("-3 clamps to 0") << 3 << 2 << -3 << QList<int>{1, 2, 0};
        QTest::newRow("single column") << 1 << 0 << 5 << QList<int>{0};
    }

    void positions()
    {
        QFETCH(int, count);
        QFETCH(int, column);
        QFETCH(int, to);
        QFETCH(QList<int>, positions);
        FakeListview lv;
        // Every column is 10 wide, so a column's display left must be its position times 10.
        Columns(lv, std::vector<int>(std::size_t(count), 10));
        TLvColumns &columns = lv.Header().Columns();
        columns[column]->SetPosition(to);
        for (int i = 0; i < count; ++i)
            QCOMPARE(columns[i]->Position(), positions[i]);
        // Display rectangles follow the positions.
        QCOMPARE(columns[column]->DisplayRect().left, positions[column] * 10);
        // Only the first row is moved back. Putting column 0 at position 0 again must restore the
        // identity order.
        if (count == 5 && column == 0) {
            columns[0]->SetPosition(0); // moving back restores them
            for (int i = 0; i < count; ++i)
                QCOMPARE(columns[i]->Position(), i);
        }
    }

    void equalPositionsComeOutDistinct()
    {
        FakeListview lv;
        Columns(lv, {10, 10, 10});
        // SetPositionField writes the stored position without reordering, which gives columns 0
        // and 2 the same position. Rebuild then has to resolve the clash. The test checks only
        // that the positions form the set 0 to 2, not which column gets which.
        lv.Header().Columns()[2]->SetPositionField(0);
        lv.Header().Rebuild(true);
        QList<int> seen;
        for (int i = 0; i < 3; ++i)
            seen << lv.Header().Columns()[i]->Position();
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, (QList<int>{0, 1, 2}));
    }

    void sortDirectionFocusesTheColumn()
    {
        FakeListview lv;
        Columns(lv, {10, 10});
        TLvColumn *c = lv.Header().Columns()[1];
        // Setting a sort direction makes the column the focused one, and clearing the direction
        // leaves the focus where it is.
        c->SetSortDirection(TLvSortDirection::esdAscending);
        QCOMPARE(lv.Selection().FocusedColumnField(), c);
        c->SetSortDirection(TLvSortDirection::esdNone);
        QCOMPARE(lv.Selection().FocusedColumnField(), c);
    }

    void makeVisible_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");

        // Client 400 wide; columns of 300 at 0, 300, 600, 900 (document 1200 wide).
        QTest::newRow("inside") << 0 << 0 << 0 << 0;
        // Client 400, column 2 spans 600 to 900. Aligning its left edge to the view's left edge
        // gives offset 600, and the automatic choice (position 3) reaches the same offset.
        QTest::newRow("right, top") << 0 << 2 << 0 << 600;
        QTest::newRow("right, automatic") << 0 << 2 << 3 << 600;
        // At offset 700 only the left part of the view shows; column 1 (300 to 600) is to the
        // left, so both "top" and automatic bring its left edge in at 300.
        QTest::newRow("only left, top") << 700 << 1 << 0 << 300;
        QTest::newRow("only left, automatic") << 700 << 1 << 3 << 300;
        // Column 2's centre is 750; minus half the 400-pixel client gives 550.
        QTest::newRow("centred") << 0 << 2 << 1 << 550;
        // Column 3 ends at 1200, so aligning its right edge gives 1200 - 400 = 800, which is also
        // the largest offset for a 1200-wide document.
        QTest::newRow("bottom") << 0 << 3 << 2 << 800; // clamped to the largest offset
    }

    void makeVisible()
    {
        QFETCH(int, offset);
        QFETCH(int, column);
        QFETCH(int, position);
        QFETCH(int, expected);
        FakeListview lv(400, 300);
        Columns(lv, {300, 300, 300, 300});
        lv.Items().Add();
        lv.Scrollbars().SetOffsetX(offset);
        // Checks that the starting offset really took effect, so the later comparison measures
        // only MakeVisible.
        QCOMPARE(lv.Scrollbars().OffsetX(), offset);
        lv.Header().Columns()[column]->MakeVisible(position);
        QCOMPARE(lv.Scrollbars().OffsetX(), expected);
    }

    void autoHeight_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<int>("height");
        QTest::newRow("25 stays") << 25 << true << 25;
        // The fake's text is 13 pixels high, so an automatic height is at least 13 + 8 = 21. A
        // stored 25 is already larger and stays; a stored 10 grows to 21.
        QTest::newRow("10 grows to text + 8") << 10 << true << 21;
        QTest::newRow("no auto size") << 10 << false << 10;
    }

    void autoHeight()
    {
        QFETCH(int, stored);
        QFETCH(bool, autoSize);
        QFETCH(int, height);
        FakeListview lv; // text 13 pixels high
        lv.Header().SetHeight(stored);
        lv.Header().SetAutoSizeHeight(autoSize);
        QCOMPARE(lv.Header().Height(), height);
        // In the icon view the runtime height is 0 even with the header set visible. Switching
        // back to the report view returns the stored or automatic height.
        lv.SetView(TLvListStyle::elsIcon);
        lv.Header().SetVisible(true);
        QCOMPARE(lv.Header().RuntimeHeight(), 0); // not shown in the icon view
        lv.SetView(TLvListStyle::elsReport);
        QCOMPARE(lv.Header().RuntimeHeight(), height);
    }

    void clickCycle()
    {
        FakeListview lv;
        Columns(lv, {100, 100});
        TLvHeader &h = lv.Header();
        QStringList clicks;
        lv.OnColumnClick = [&](TCommonMouseButton, TShiftState, TLvColumn *c) { clicks << QString::number(c->Index()); };
        TLvColumn *a = h.Columns()[0], *b = h.Columns()[1];
        QStringList states;
        // Three clicks on column 0 give ascending first and then alternate. Each time the column
        // is pressed between the down and the up.
        for (int i = 0; i < 3; ++i) {
            h.LeftDown({50, 10}, 0);
            QVERIFY(a->Pressed());
            h.LeftUp({50, 10}, 0);
            states << SortState(a);
        }
        QCOMPARE(states, (QStringList{"asc", "desc", "asc"}));
        QVERIFY(!a->Pressed());
        // Clicking column 1 clears column 0's direction and starts column 1 at ascending.
        // OnColumnClick fires for each of the four clicks, and no capture is left afterwards.
        h.LeftDown({150, 10}, 0);
        h.LeftUp({150, 10}, 0);
        QCOMPARE(SortState(a), QString("none"));
        QCOMPARE(SortState(b), QString("asc"));
        QCOMPARE(clicks, (QStringList{"0", "0", "0", "1"}));
        QVERIFY(!lv.captured);

        // With automatic toggling off, the sort glyph stays ascending, but the click is still
        // reported, making five in all.
        b->SetAutoToggleSortGlyph(false);
        h.LeftDown({150, 10}, 0);
        h.LeftUp({150, 10}, 0);
        QCOMPARE(SortState(b), QString("asc")); // only OnColumnClick
        QCOMPARE(clicks.size(), 5);
    }

    void pressLeaveReleaseClicksNothing()
    {
        FakeListview lv;
        Columns(lv, {100, 100});
        TLvHeader &h = lv.Header();
        int clicks = 0;
        lv.OnColumnClick = [&](TCommonMouseButton, TShiftState, TLvColumn *) { ++clicks; };
        TLvColumn *a = h.Columns()[0];
        h.SetDraggable(false); // moving away would otherwise drag the column
        // The press is dropped when the pointer leaves the column and comes back when the pointer
        // returns. A release over another column gives neither a click nor a sort direction.
        h.LeftDown({50, 10}, 0);
        h.MouseMove({150, 10}, 0);
        QVERIFY(!a->Pressed());
        h.MouseMove({40, 10}, 0); // back over it: pressed again
        QVERIFY(a->Pressed());
        h.MouseMove({150, 10}, 0);
        h.LeftUp({150, 10}, 0);
        QCOMPARE(clicks, 0);
        QCOMPARE(SortState(a), QString("none"));
    }

    void checkBoxPressOnAReleaseOnB()
    {
        FakeListview lv;
        lv.PaintInfoColumn().SetCheckType(TLvCheckType::ectBox);
        Columns(lv, {100, 100});
        TLvHeader &h = lv.Header();
        TLvColumn *a = h.Columns()[0], *b = h.Columns()[1];
        // Cell shrunk by 2, box of 16 pixels (12 points) 2 further right and centred in 17 rows.
        const QPoint boxA(6, 10), boxB(106, 10);
        // Column 0's cell starts at 2 and its box at 4, so the box spans 4 to 20 and x 6 is inside
        // it. Column 1's box spans 104 to 120, which contains x 106.
        h.LeftDown(boxA, 0);
        QCOMPARE(lv.CheckManager().PendingObject(), a);
        QVERIFY(a->CheckPending());
        h.MouseMove(boxB, 0);
        // With the pointer over another column's box, the pending check on column 0 is marked as
        // away instead of being dropped.
        QVERIFY(a->CheckPendingAway());
        // Releasing over column 1's box checks column 1, not the column pressed. All pending state
        // is cleared and the check manager holds nothing.
        h.LeftUp(boxB, 0);
        QVERIFY(!a->Checked());
        QVERIFY(b->Checked());
        QVERIFY(!a->CheckPending() && !a->CheckPendingAway());
        QCOMPARE(lv.CheckManager().PendingObject(), nullptr);
    }

    void hotColumnFollowsThePointer_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("hot"); // -1: none

        const QList<int> two{100, 200};
        QTest::newRow("inside the first") << two << QPoint(50, 10) << 0;
        // A column stays hot up to 4 pixels past its right edge. At 100 + 5 the pointer already
        // belongs to column 1.
        QTest::newRow("4 right of its edge") << two << QPoint(104, 10) << 0;
        QTest::newRow("5 right of its edge") << two << QPoint(105, 10) << 1;
        // The last column ends at 300: x 304 keeps it hot, while x 305 finds no column.
        QTest::newRow("4 right of the last") << two << QPoint(304, 10) << 1;
        QTest::newRow("5 right of the last") << two << QPoint(305, 10) << -1;
        // y 30 is below the 21-pixel header, so no column is hot.
        QTest::newRow("below the header") << two << QPoint(50, 30) << -1;
        // Columns of 100 and 300 end exactly at the 400-pixel client edge. The 4-pixel widening
        // does not reach beyond the client, so x 402 hits nothing.
        QTest::newRow("widening clipped at the client edge") << QList<int>{100, 300} << QPoint(402, 10) << -1;
    }

    void hotColumnFollowsThePointer()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QPoint, point);
        QFETCH(int, hot);
        FakeListview lv; // 400 wide
        Columns(lv, std::vector<int>(widths.begin(), widths.end()));
        TLvHeader &h = lv.Header();
        h.SetSizeable(false); // no resize edge takes the mouse
        h.MouseMove(point, 0);
        // -1 stands for no hot column, matching the data rows.
        QCOMPARE(h.HotColumn() ? h.HotColumn()->Index() : -1, hot);
        if (hot >= 0)
            QVERIFY(h.Columns()[hot]->HotTracking());
        // The header holds the mouse while a column is hot, so that leaving it still reaches the header.
        QCOMPARE(lv.captured, hot >= 0);
        // Moving down into the rows clears the hot column and every column's tracking flag, and
        // releases the capture.
        h.MouseMove({50, 100}, 0);
        QCOMPARE(h.HotColumn(), nullptr);
        for (int i = 0; i < h.Columns().Count(); ++i)
            QVERIFY(!h.Columns()[i]->HotTracking());
        QVERIFY(!lv.captured);
    }

    void dropDownButton()
    {
        MenuListview lv(400, 300);
        Columns(lv, {300, 300, 300});
        lv.Items().Add();
        lv.Scrollbars().SetOffsetX(200); // header points are window points + 200
        TLvHeader &h = lv.Header();
        TLvColumn *c = h.Columns()[1];
        TLvColumnDropDownButton &button = c->DropDownButton();
        button.SetVisible(true);
        button.SetAlwaysShow(true);
        auto *const menu = reinterpret_cast<QMenu *>(std::uintptr_t(0x40)); // only passed on, never used
        button.SetMenu(menu);
        TLvRectArrayObject r;
        // The arrow rectangle is taken from the view's own layout, so the test follows whatever
        // size and place the layout gives the arrow.
        c->View()->ItemRectArray(c, r);
        // x 450 lies inside column 1 (300 to 600 in header coordinates) but, as the asserts show,
        // off its arrow.
        const QPoint arrow = r.DropDownArrowArea.ToQRect().center(), away(450, 10);
        QVERIFY(!r.DropDownArrowArea.IsEmpty());

        h.MouseMove(arrow, 0);
        QCOMPARE(h.DropDownColumn(), c);
        // State 1 marks the arrow as hot. Leaving the arrow drops both the state and the header's
        // drop-down column.
        QCOMPARE(button.State(), std::uint8_t(1)); // hot
        h.MouseMove(away, 0);
        QCOMPARE(h.DropDownColumn(), nullptr);
        QCOMPARE(button.State(), std::uint8_t(0));

        QList<bool> doDefaults;
        bool keepDefault = true;
        // Checks that the handler is told about the right column and the left button. It records
        // the doDefault value it was given, then replaces it with keepDefault.
        lv.OnColumnDropDownButtonClick = [&](TLvColumn *column, TCommonMouseButton b, TShiftState, QPoint, bool &doDefault) {
            QCOMPARE(column, c);
            QCOMPARE(b, TCommonMouseButton::cmbLeft);
            doDefaults << doDefault;
            doDefault = keepDefault;
        };
        h.MouseMove(arrow, 0);
        h.LeftDown(arrow, 0);
        // Bit 4 is set while the button is pressed and bit 2 while the pointer is over the arrow.
        // Pressing on the arrow does not press the column itself.
        QCOMPARE(button.State() & 6, 6); // pressed, over the arrow
        QVERIFY(!c->Pressed());
        h.MouseMove(away, 0);
        QCOMPARE(button.State() & 6, 4);
        h.MouseMove(arrow, 0);
        QCOMPARE(button.State() & 6, 6);
        h.LeftUp(arrow, 0);
        // The handler ran once and received true. With the default left on, the button's menu pops
        // up exactly once.
        QCOMPARE(doDefaults, QList<bool>{true});
        QCOMPARE(lv.popups.size(), std::size_t(1));
        QCOMPARE(lv.popups[0].first, menu);
        // The arrow's lower left corner, in window coordinates.
        QCOMPARE(lv.popups[0].second, QPoint(r.DropDownArrowArea.left - 200, r.DropDownArrowArea.bottom));
        QCOMPARE(button.State() & 6, 0);
        // A click on the arrow does not count as a column click, so the column gets no sort
        // direction.
        QCOMPARE(SortState(c), QString("none")); // no column click

        keepDefault = false; // the handler takes it: no menu
        h.LeftDown(arrow, 0);
        h.LeftUp(arrow, 0);
        // The handler set doDefault to false, so no second menu appears.
        QCOMPARE(lv.popups.size(), std::size_t(1));
        h.LeftDown(arrow, 0);
        h.LeftUp(away, 0); // released off the arrow: no click
        // A release away from the arrow does not call the handler, so it has still been called
        // only twice.
        QCOMPARE(doDefaults.size(), 2);

        // Once the button is disabled, the press goes to the column: the column is pressed, there
        // is no drop-down column, and the release sorts it ascending.
        button.SetEnabled(false); // a disabled button is not pressed: the column is
        h.SetDraggable(false);
        h.LeftDown(arrow, 0);
        QVERIFY(c->Pressed());
        QCOMPARE(h.DropDownColumn(), nullptr);
        h.LeftUp(arrow, 0);
        QCOMPARE(SortState(c), QString("asc"));
    }

    void columnLookups_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<int>("from"); // column index, -1 none
        QTest::addColumn<int>("found");

        // Four columns in the display order 1, 2, 3, 0 with column 2 hidden.
        QTest::newRow("next by index") << "next" << 1 << 2;
        QTest::newRow("next by index past the end") << "next" << 3 << -1;
        // By index, the previous column before 1 is 0, which ignores the display order.
        QTest::newRow("previous by index") << "prev" << 1 << 0;
        QTest::newRow("previous by index before the start") << "prev" << 0 << -1;
        // In the display order 1, 2, 3, 0, the hidden column 2 is skipped, so the next visible
        // column after 1 is 3.
        QTest::newRow("next visible skips the hidden one") << "nextVisible" << 1 << 3;
        // Column 0 is shown last, so no visible column follows it.
        QTest::newRow("next visible after the last") << "nextVisible" << 0 << -1;
        // Column 0 is shown last, so the visible column before it is 3.
        QTest::newRow("previous visible follows the display order") << "prevVisible" << 0 << 3;
        QTest::newRow("previous visible skips the hidden one") << "prevVisible" << 3 << 1;
        QTest::newRow("previous visible before the first") << "prevVisible" << 1 << -1;
        // Given no column, the previous visible lookup returns the last visible column in display
        // order, which is 0.
        QTest::newRow("previous visible of nothing is the last") << "prevVisible" << -1 << 0;
    }

    void columnLookups()
    {
        QFETCH(QString, lookup);
        QFETCH(int, from);
        QFETCH(int, found);
        FakeListview lv;
        Columns(lv, {10, 10, 10, 10});
        TLvHeader &h = lv.Header();
        TLvColumns &columns = h.Columns();
        // Moving column 0 to the end gives the display order 1, 2, 3, 0, as in the positions test.
        columns[0]->SetPosition(3);
        columns[2]->SetVisible(false);
        TLvColumn *c = from < 0 ? nullptr : columns[from];
        TLvColumn *r = lookup == "next"          ? h.NextColumn(c)
                       : lookup == "prev"        ? h.PrevColumn(c)
                       : lookup == "nextVisible" ? h.NextVisibleColumn(c)
                                                 : h.PrevVisibleColumn(c);
        QCOMPARE(r, found < 0 ? nullptr : columns[found]);
    }

    // Bit 1 marks the check box, 2 the image, 4 the label and 8 the image-and-indent area. A point
    // can set more than one bit.
    void columnHitTest_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("hit");

        // Cell (2, 2, 98, 19); check box (4, 2, 20, 18); a 16-pixel image from 22, caption indent 4.
        QTest::newRow("check box") << false << QPoint(10, 10) << 1;
        // With no image the image area is empty. x 21, just past the box at 20, falls in both its
        // indent and the label.
        QTest::newRow("empty image and its indent") << false << QPoint(21, 10) << (8 | 4);
        QTest::newRow("label") << false << QPoint(50, 10) << 4;
        // The cell ends at 98, so x 99 hits nothing and HitTestAt returns false.
        QTest::newRow("cell border") << false << QPoint(99, 10) << 0;
        // The image spans 22 to 38, so x 30 is in both the image and its area.
        QTest::newRow("image") << true << QPoint(30, 10) << (8 | 2);
        // The 4-pixel indent after the image spans 38 to 42, so x 40 sets only bit 8.
        QTest::newRow("indent after the image") << true << QPoint(40, 10) << 8;
        QTest::newRow("label after the image") << true << QPoint(50, 10) << 4;
    }

    void columnHitTest()
    {
        QFETCH(bool, image);
        QFETCH(QPoint, point);
        QFETCH(int, hit);
        FakeListview lv;
        lv.PaintInfoColumn().SetCheckType(TLvCheckType::ectBox);
        Columns(lv, {100});
        TLvColumn *c = lv.Header().Columns()[0];
        if (image) {
            // These two handlers give the column a custom-drawn 16 by 16 image, and
            // SetImageIndex(0) turns the image on.
            lv.OnColumnImageDrawIsCustom = [](TLvColumn *, bool &custom) { custom = true; };
            lv.OnColumnImageGetSize = [](TLvColumn *, int &w, int &h) { w = h = 16; };
            c->SetImageIndex(0);
        }
        // The info starts at -1, so the test also checks that a miss writes 0.
        int info = -1;
        QCOMPARE(c->HitTestAt(point, info), hit != 0);
        QCOMPARE(info, hit);
    }

    void headerSwitches()
    {
        FakeListview lv;
        TLvHeader &h = lv.Header();
        lv.SetView(TLvListStyle::elsIcon);
        // With ShowInAllViews on, hiding the header does not hold, and the header keeps its
        // 21-pixel height even in the icon view.
        h.SetShowInAllViews(true);
        h.SetVisible(false);
        QVERIFY(h.ShowInAllViews()); // being on, it shows the header again
        QVERIFY(h.Visible());
        QCOMPARE(h.RuntimeHeight(), 21);

        // Turning FixedSingleColumn on with no columns adds one column, 399 wide in the 400-pixel
        // client.
        h.SetFixedSingleColumn(true); // adds column 0, as wide as the client area less 1
        QCOMPARE(h.Columns().Count(), 1);
        QCOMPARE(h.Columns()[0]->Width(), 399);
        h.Columns().Clear();
        // While FixedSingleColumn is on, just reading it puts a column back after the columns were
        // cleared.
        QVERIFY(h.FixedSingleColumn()); // reading it puts a column back
        QCOMPARE(h.Columns().Count(), 1);

        TLvColumn *other = h.Columns().Add();
        h.SetFixedSingleColumn(false);
        // Switching it from off to on hides every column except the first.
        h.SetFixedSingleColumn(true); // hides every column but the first
        QVERIFY(!other->Visible());
        other->SetVisible(true);
        // Setting the same value again does nothing, so the column made visible by hand stays
        // visible.
        h.SetFixedSingleColumn(true); // unchanged: nothing
        QVERIFY(other->Visible());
        h.SetFixedSingleColumn(false);
        h.Columns().Clear();
        // With the switch off, reading it adds no column.
        QVERIFY(!h.FixedSingleColumn()); // off: reading adds nothing
        QCOMPARE(h.Columns().Count(), 0);
    }

    void clearingColumnsEmptiesTheDisplayOrder()
    {
        FakeListview lv;
        Columns(lv, {10, 20});
        TLvColumns &columns = lv.Header().Columns();
        // The loop at the end deletes these columns, so after Clear(false) the caller owns them.
        std::vector<TLvColumn *> kept{columns[0], columns[1]};
        lv.hasWindow = false; // no rebuild to empty it
        columns.Clear(false);
        // Even with no rebuild, clearing must empty the display order, so no lookup reaches the
        // detached columns.
        QVERIFY(lv.Header().Positions().empty());
        QCOMPARE(lv.Header().ColumnAt({5, 5}), nullptr);
        for (TLvColumn *c : kept)
            delete c;
    }

    void clearWhileAButtonIsHeld_data()
    {
        // Each row leaves a different piece of header state pointing at the column when the
        // columns are cleared.
        QTest::addColumn<QString>("on");
        QTest::newRow("hot column, no button") << "hover";
        QTest::newRow("check box") << "check";
        QTest::newRow("column") << "column";
        QTest::newRow("drop-down button") << "dropdown";
    }

    void clearWhileAButtonIsHeld()
    {
        QFETCH(QString, on);
        FakeListview lv;
        lv.PaintInfoColumn().SetCheckType(TLvCheckType::ectBox);
        Columns(lv, {100});
        TLvHeader &h = lv.Header();
        h.SetDraggable(false);
        TLvColumn *c = h.Columns()[0];
        c->DropDownButton().SetVisible(true);
        c->DropDownButton().SetAlwaysShow(true);
        QStringList log;
        lv.OnColumnClick = [&](TCommonMouseButton, TShiftState, TLvColumn *) { log << "click"; };
        lv.OnColumnCheckChanged = [&](TLvColumn *) { log << "check"; };
        lv.OnColumnDropDownButtonClick = [&](TLvColumn *, TCommonMouseButton, TShiftState, QPoint, bool &) { log << "drop-down"; };
        // x 10 is in the check box and x 50 on the label. x 90, near the right edge of the
        // 100-pixel column, is used for both the hover and the drop-down rows.
        const QPoint p = on == "check" ? QPoint(10, 10) : on == "column" ? QPoint(50, 10) : QPoint(90, 10);
        h.MouseMove(p, 0);
        QVERIFY(lv.captured); // a column is hot
        if (on != "hover") {
            h.LeftDown(p, 0);
            // The press must leave at least one of the three held references set, so that Clear
            // has something to reset.
            QVERIFY(lv.CheckManager().PendingObject() || h.PressedColumn() || h.DropDownColumn());
        }
        // Clear must reset the pending check, the pressed column, the drop-down column and the hot
        // column, or the later release would reach a freed column.
        h.Columns().Clear();
        QCOMPARE(lv.CheckManager().PendingObject(), nullptr);
        QCOMPARE(h.PressedColumn(), nullptr);
        QCOMPARE(h.DropDownColumn(), nullptr);
        QCOMPARE(h.HotColumn(), nullptr);
        if (on != "hover") {
            h.MouseMove(p, 0); // the release touches nothing freed
            h.LeftUp(p, 0);
        }
        // No click, check or drop-down event fires for the cleared column.
        QCOMPARE(log, QStringList());
        // The capture taken while the column was hot is released only once the pointer leaves the
        // header.
        h.MouseMove({50, 100}, 0); // down into the rows: the header lets the mouse go
        QVERIFY(!lv.captured);
    }

    void columnRepaintsTheHeaderBand()
    {
        FakeListview lv;
        Columns(lv, {100});
        lv.Header().SetVisible(false);
        TLvColumn *c = lv.Header().Columns()[0];
        // Starts from an empty record, so only the invalidations from the changes below are
        // counted.
        lv.invalidated.clear();
        c->SetAlignment(TAlignment::taCenter);
        c->DropDownButton().SetMenu(reinterpret_cast<QMenu *>(std::uintptr_t(0x40)));
        c->DropDownButton().SetMenu(reinterpret_cast<QMenu *>(std::uintptr_t(0x40))); // unchanged
        // The header is hidden, yet each real change invalidates the full 400 by 21 header band.
        // The alignment and the first SetMenu give two; setting the same menu again adds none.
        QCOMPARE(lv.invalidated, (std::vector<LvRect>{LvRect(0, 0, 400, 21), LvRect(0, 0, 400, 21)}));
    }

    void resizeEdge_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("column"); // -1: none
        // The edge at 100 takes the mouse from 97 to 104. x 96 and x 105 fall outside it.
        QTest::newRow("4 left of the edge is outside") << 96 << 10 << -1;
        QTest::newRow("3 left") << 97 << 10 << 0;
        QTest::newRow("on the edge") << 100 << 10 << 0;
        QTest::newRow("4 right") << 104 << 10 << 0;
        QTest::newRow("5 right") << 105 << 10 << -1;
        // Row 0 and row 21 lie outside the header's 21 rows 0 to 20... rows 0 and 21 are both
        // outside the range in which the resize edge is active.
        QTest::newRow("top row") << 100 << 0 << -1;
        QTest::newRow("bottom row") << 100 << 21 << -1;
        // Column 1's edge is at 100 + 150 = 250.
        QTest::newRow("second edge") << 250 << 5 << 1;
    }

    void resizeEdge()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, column);
        FakeListview lv;
        Columns(lv, {100, 150});
        TLvColumn *edge = lv.Header().ResizeEdgeAt({x, y});
        QCOMPARE(edge ? edge->Index() : -1, column);
    }

    void resizeWithTheMouse()
    {
        FakeListview lv;
        Columns(lv, {100, 100});
        TLvHeader &h = lv.Header();
        QStringList log;
        lv.OnColumnSizeChanging = [&](TLvColumn *, int w, int nw, bool &) { log << QString("changing %1 %2").arg(w).arg(nw); };
        lv.OnColumnSizeChanged = [&](TLvColumn *) { log << "changed"; };
        // Hovering the edge asks OnColumnSizeChanging once, with the old and new width both 100,
        // before the resize is armed. It also sets the cursor that FakeListview records.
        h.MouseMove({101, 10}, 0); // arms the resize after asking with equal widths
        QCOMPARE(lv.cursor, 768);
        h.LeftDown({101, 10}, 0);
        h.MouseMove({120, 10}, 0);
        h.MouseMove({140, 10}, 0);
        h.LeftUp({140, 10}, 0);
        // Each drag step reports the previous width and the new one (100 to 120, then 120 to 140).
        // The release reports the change once.
        QCOMPARE(log, (QStringList{"changing 100 100", "changing 100 120", "changing 120 140", "changed"}));
        QCOMPARE(h.Columns()[0]->Width(), 140);
        // Column 1's left follows the new width of column 0.
        QCOMPARE(h.Columns()[1]->DisplayRect().left, 140);
    }

    void springShares()
    {
        FakeListview lv(400, 300);
        Columns(lv, {100, 100, 100});
        TLvColumns &c = lv.Header().Columns();
        c[0]->SetAutoSpring(true);
        c[2]->SetAutoSpring(true);
        // The first call only records the starting client width of 400, so no column changes.
        lv.Header().SizeChanged(); // measures the starting width
        // Of the 5 extra pixels, each spring column gets 2 (102 and 102). The fifth pixel is
        // carried over rather than lost.
        lv.width = 405;            // 5 pixels: 2.5 each, the halves carried
        lv.Header().SizeChanged();
        QCOMPARE(c[0]->Width(), 102);
        QCOMPARE(c[1]->Width(), 100);
        QCOMPARE(c[2]->Width(), 102);
        lv.width = 410;
        // At 410 the 10 extra pixels split evenly, so both spring columns reach exactly 105 and
        // the non-spring column stays 100.
        lv.Header().SizeChanged();
        QCOMPARE(c[0]->Width(), 105);
        QCOMPARE(c[2]->Width(), 105);
        lv.width = 400;
        // Shrinking back to 400 returns the spring columns to 100.
        lv.Header().SizeChanged();
        QCOMPARE(c[0]->Width(), 100);
    }

    void autoSizeToFit()
    {
        FakeListview lv;
        Columns(lv, {100, 100});
        TLvColumn *c = lv.Header().Columns()[1];
        c->AutoSizeToFit();
        // With no items there is nothing to measure, and the width becomes 0.
        QCOMPARE(c->Width(), 0); // no items
        lv.Items().Add()->SetCaptions(1, "abc");
        lv.Items().Add()->SetCaptions(1, "abcdef");
        c->AutoSizeToFit();
        // The six-letter caption is the longest in column 1, so it sets the width: 6 * 7 + 8 = 50.
        // The shorter "abc" does not count.
        QCOMPARE(c->Width(), 6 * 7 + 8);
    }
};

int main(int argc, char **argv)
{
    // A QGuiApplication is created before the tests run. qExec then runs each private slot, with
    // every _data slot supplying the rows for its test.
    QGuiApplication app(argc, argv);
    tst_LvHeader t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_LvHeader.moc"
