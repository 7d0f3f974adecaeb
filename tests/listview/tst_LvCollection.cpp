// Items, groups and the flat list: the flag rule with its events, the flat list's walk and errors, the
// group rules, update brackets and structure events, and a Clear while a mouse button is held.

#include "FakeListview.h"

#include <QGuiApplication>
#include <QTest>

using namespace gdvorn::lv;

namespace {

// Records every item event as a short name, in order.
struct Recorder {
    // Each handler below appends its event's short name here, and the tests compare the whole
    // list, so the order in which the listview fires its events is part of what they check.
    QStringList log;
    // When true, every Changing handler sets allow to false and vetoes the change; the Changed
    // handlers record either way.
    bool refuse = false;

    // Replaces the listview's item handlers, so it must run after any setup whose events should
    // stay out of the log, as flagRule does.
    void attach(ListviewCore &lv)
    {
        lv.OnItemCheckChanging = [this](TLvItem *, bool &allow) { log << "CheckChanging"; allow = !refuse; };
        lv.OnItemCheckChange = [this](TLvItem *) { log << "CheckChange"; };
        lv.OnItemSelectionChanging = [this](TLvItem *, bool &allow) { log << "SelChanging"; allow = !refuse; };
        lv.OnItemSelectionChanged = [this](TLvItem *) { log << "SelChanged"; };
        lv.OnItemSelectionsChanged = [this] { log << "SelsChanged"; };
        lv.OnItemFocusChanging = [this](TLvItem *, bool &allow) { log << "FocChanging"; allow = !refuse; };
        lv.OnItemFocusChanged = [this](TLvItem *) { log << "FocChanged"; };
        lv.OnItemEnableChanging = [this](TLvItem *, bool &allow) { log << "EnChanging"; allow = !refuse; };
        lv.OnItemEnableChange = [this](TLvItem *) { log << "EnChange"; };
        lv.OnItemVisibilityChanging = [this](TLvItem *, bool &allow) { log << "VisChanging"; allow = !refuse; };
        lv.OnItemVisibilityChanged = [this](TLvItem *) { log << "VisChanged"; };
        lv.OnItemFreeing = [this](TLvItem *) { log << "Freeing"; };
    }
};

// Three columns of 100 give the 300 seen in the rect that rebuildGating expects, and a column edge
// at x 100 for the header drag in destroyedObjectsAreForgotten.
void Report(FakeListview &lv, int columns = 3)
{
    lv.SetView(TLvListStyle::elsReport);
    lv.Header().SetVisible(true);
    for (int i = 0; i < columns; ++i)
        lv.Header().Columns().Add()->SetWidth(100);
}

} // namespace

class tst_LvCollection : public QObject {
    Q_OBJECT

private slots:
    // The group and item walks: hidden items, collapsed and disabled groups, initialized and editable
    // items, walks within one group, and groups by index and by visible place.
    void navigation()
    {
        FakeListview lv;
        TLvGroups &groups = lv.Groups();
        // Three groups; g1 is collapsed below, and its one item b0 is how the walks show a
        // collapsed group being passed by.
        TLvGroup *g0 = groups.Add(), *g1 = groups.Add(), *g2 = groups.Add();
        TLvItem *a0 = g0->Items().Add(), *a1 = g0->Items().Add(), *b0 = g1->Items().Add();
        TLvItem *c0 = g2->Items().Add(), *c1 = g2->Items().Add();
        a1->SetVisible(false);
        g1->SetExpanded(false);
        c0->SetInitialized(true);

        QCOMPARE(groups.FirstItem(), a0);
        QCOMPARE(groups.LastItem(), c1);
        // NextItem still returns the hidden a1; only the visible and editable walks below skip it.
        QCOMPARE(groups.NextItem(a0), a1);
        QCOMPARE(groups.NextItem(a1), c0); // the collapsed group is passed by
        QCOMPARE(groups.PrevItem(c0), a1);
        // The visible walk skips both the hidden a1 and b0, which sits in the collapsed g1, and
        // lands on c0.
        QCOMPARE(groups.NextVisibleItem(a0), c0);
        QCOMPARE(groups.PrevVisibleItem(c0), a0);
        QCOMPARE(groups.PrevVisibleItem(a0), nullptr);
        QCOMPARE(groups.NextVisibleItem(c1), nullptr);
        // Only c0 is initialized, so it is both first and last, and nothing lies before it.
        QCOMPARE(groups.FirstInitializedItem(), c0);
        QCOMPARE(groups.LastInitializedItem(), c0);
        QCOMPARE(groups.NextInitializedItem(a0), c0);
        QCOMPARE(groups.PrevInitializedItem(c0), nullptr);
        QCOMPARE(groups.NextItemInGroup(a0, false), a1);
        // With true the hidden a1 is not taken, and the walk stays inside g0, so it ends with
        // nothing.
        QCOMPARE(groups.NextItemInGroup(a0, true), nullptr);
        QCOMPARE(groups.PrevItemInGroup(c1, false), c0);
        // b0 is the only item of g1, so nothing follows it within its group.
        QCOMPARE(groups.NextItemInGroup(b0, false), nullptr);

        QStringList asked;
        // Logs the item, the column and the incoming allow (1 means it arrived true), then refuses
        // c0 alone.
        lv.OnItemEditBegin = [&](TLvItem *item, int &column, bool &allow) {
            asked << QString("%1 %2 %3").arg(item == c0 ? "c0" : item == c1 ? "c1" : "?").arg(column).arg(allow);
            allow = item != c0;
        };
        // a1 (hidden) and b0 (collapsed group) are never asked; c0 is asked and refused, so the
        // walk goes on to c1, which accepts.
        QCOMPARE(groups.NextEditableItem(a0), c1);
        QCOMPARE(asked, (QStringList{"c0 0 1", "c1 0 1"}));
        asked.clear();
        // The column argument 2 reaches the handler; walking back, c0 refuses and a0 (logged as
        // "?") accepts, while a1 and b0 are not asked.
        QCOMPARE(groups.PrevEditableItem(c1, 2), a0);
        QCOMPARE(asked, (QStringList{"c0 2 1", "? 2 1"}));

        QCOMPARE(groups.NextGroup(g0), g1);
        // With true the collapsed g1 is passed by and g2 comes next; PrevGroup does the same in
        // reverse.
        QCOMPARE(groups.NextGroup(g0, true), g2);
        QCOMPARE(groups.PrevGroup(g2, true), g0);
        QCOMPARE(groups.PrevGroup(g0), nullptr);
        // Places count visible groups, so the collapsed g1 still holds place 1; places 3 and -1
        // fall outside the three groups.
        QCOMPARE(groups.VisibleGroup(1), g1);
        QCOMPARE(groups.VisibleGroup(3), nullptr);
        QCOMPARE(groups.VisibleGroup(-1), nullptr);
        g1->SetVisible(false);
        // Once g1 is hidden, g2 moves up into place 1.
        QCOMPARE(groups.VisibleGroup(1), g2);
        g0->SetVisible(false);
        // With g0 and g1 hidden, g2 is both the first and the last visible group.
        QCOMPARE(groups.FirstVisibleGroup(), g2);
        QCOMPARE(groups.LastVisibleGroup(), g2);
        g0->SetVisible(true); // shows a1 again

        g2->SetEnabled(false); // a disabled group is passed by as well
        // a1 shows again, so it is now the next visible item; after it, g1 is collapsed and g2
        // disabled, so both walks end.
        QCOMPARE(groups.NextVisibleItem(a0), a1);
        QCOMPARE(groups.NextItem(a1), nullptr);
        QCOMPARE(groups.NextVisibleItem(a1), nullptr);
    }

    void newItemState()
    {
        FakeListview lv;
        TLvItem *item = lv.Items().Add();
        // The whole state word of a fresh item is compared at once, so any change to the defaults
        // fails here.
        QCOMPARE(item->State(), std::uint16_t(0x0880));
        QCOMPARE(item->ImageIndexes(5), -1);
        QCOMPARE(item->GroupKey(0), std::uint32_t(65535));
        // Setting column 8 on an item with no captions leaves the columns below it empty and
        // reading past it gives an empty string, not an error.
        item->SetCaptions(8, "oito");
        QCOMPARE(item->Captions(3), QString());
        QCOMPARE(item->Captions(9), QString());
        QCOMPARE(item->Captions(8), QString("oito"));
    }

    void editArea_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("inArea");

        // Each row names where the probe point lies, whether the item is enabled, and whether that
        // point counts as inside the edit area.
        QTest::newRow("on the caption") << "caption" << true << true;
        QTest::newRow("on the caption of a disabled item") << "caption" << false << false;
        QTest::newRow("in another column") << "column 2" << true << false;
        QTest::newRow("on the caption, its column moved to second place") << "moved" << true << false;
    }

    // The edit-area test answers where an in-place edit would start: the caption in the first visible
    // column.
    void editArea()
    {
        QFETCH(QString, where);
        QFETCH(bool, enabled);
        QFETCH(bool, inArea);
        FakeListview lv;
        Report(lv);
        TLvItem *item = lv.Items().Add();
        item->SetCaption("nome");
        item->SetCaptions(2, "outro");
        item->SetEnabled(enabled);
        TLvColumns &columns = lv.Header().Columns();
        // The probe point starts at the centre of column 0's caption; the "column 2" row moves it
        // onto column 2's caption instead.
        QPoint p = item->ItemRectArray(columns[0]).CaptionArea.ToQRect().center();
        if (where == "column 2")
            p = item->ItemRectArray(columns[2]).CaptionArea.ToQRect().center();
        else if (where == "moved")
            columns[0]->SetPosition(1);
        QCOMPARE(item->PointInEditArea(p), inArea);
    }

    // An object is initialized once, and its event already sees the flag on (a layout the handler starts
    // does not initialize it again).
    void initializeOnce()
    {
        FakeListview lv;
        TLvItem *item = lv.Items().Add();
        // Groups()[0] exists because adding the item above created the default group (see
        // flatList).
        TLvGroup *group = lv.Groups()[0];
        TLvColumn *column = lv.Header().Columns().Add();
        QStringList log;
        lv.OnItemInitialize = [&](TLvItem *i) { log << QString("item %1").arg(i->Initialized()); };
        lv.OnGroupInitialize = [&](TLvGroup *g) { log << QString("group %1").arg(g->Initialized()); };
        lv.OnColumnInitialize = [&](TLvColumn *c) { log << QString("column %1").arg(c->Initialized()); };
        // Each object is set twice, yet the log holds one line per object; the "1" in each line
        // shows the flag was already on inside the handler.
        for (TLvCollectionItem *object : std::initializer_list<TLvCollectionItem *>{item, group, column}) {
            object->SetInitialized(true);
            object->SetInitialized(true);
        }
        QCOMPARE(log, (QStringList{"item 1", "group 1", "column 1"}));
        // Clearing the flag fires no event; the log stays at its 3 lines.
        item->SetInitialized(false); // clearing only clears
        QVERIFY(!item->Initialized());
        QCOMPARE(log.size(), 3);
    }

    void flagRule_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("after");

        // A plain check fires Changing, then Change, and the flag ends on.
        QTest::newRow("check") << "Checked" << "" << true << false << QStringList{"CheckChanging", "CheckChange"} << true;
        // Setting a flag that is already set fires nothing.
        QTest::newRow("check unchanged") << "Checked" << "checked" << true << false << QStringList{} << true;
        QTest::newRow("check refused") << "Checked" << "" << true << true << QStringList{"CheckChanging"} << false;
        // A disabled item fires nothing at all, not even Changing, and stays unchecked.
        QTest::newRow("check disabled") << "Checked" << "disabled" << true << false << QStringList{} << false;
        // For selection the collection-wide SelsChanged comes before the item's own SelChanged.
        QTest::newRow("select")
            << "Selected" << "" << true << false << QStringList{"SelChanging", "SelsChanged", "SelChanged"} << true;
        QTest::newRow("select hidden") << "Selected" << "hidden" << true << false << QStringList{} << false;
        QTest::newRow("select disabled") << "Selected" << "disabled" << true << false << QStringList{} << false;
        // Hiding a checked item first unchecks it, with the check events nested inside the
        // visibility pair, so it ends hidden and unchecked.
        QTest::newRow("hide checked")
            << "Visible" << "checked" << false << false
            << QStringList{"VisChanging", "CheckChanging", "CheckChange", "VisChanged"} << false;
        QTest::newRow("hide checked, hidden checked allowed")
            << "Visible" << "checked keepcheck" << false << false << QStringList{"VisChanging", "VisChanged"} << false;
        // A refused hide stops after VisChanging, and the item stays visible.
        QTest::newRow("hide refused") << "Visible" << "" << false << true << QStringList{"VisChanging"} << true;
        // Disabling a focused, selected item drops the focus, then the selection, each with its
        // own events, all inside the enable pair.
        QTest::newRow("disable focused selected")
            << "Enabled" << "focused selected" << false << false
            << QStringList{"EnChanging", "FocChanging", "FocChanged", "SelChanging", "SelsChanged", "SelChanged",
                           "EnChange"}
            << false;
    }

    void flagRule()
    {
        QFETCH(QString, flag);
        QFETCH(QString, setup);
        QFETCH(bool, value);
        QFETCH(bool, refuse);
        QFETCH(QStringList, events);
        QFETCH(bool, after);

        FakeListview lv;
        // Multi-select is on for every row, including those that select an item in setup.
        lv.Selection().SetMultiSelect(true);
        TLvItem *item = lv.Items().Add();
        // Setup runs before the recorder is attached, so its events never reach the log.
        if (setup.contains("checked"))
            item->SetChecked(true);
        if (setup.contains("focused"))
            item->SetFocused(true);
        if (setup.contains("selected"))
            item->SetSelected(true);
        if (setup.contains("hidden"))
            item->SetVisible(false);
        if (setup.contains("disabled"))
            item->SetEnabled(false);
        lv.SetAllowHiddenCheckedItems(setup.contains("keepcheck"));
        Recorder rec;
        rec.refuse = refuse;
        rec.attach(lv);

        bool result = false;
        if (flag == "Checked") {
            item->SetChecked(value);
            result = item->Checked();
        } else if (flag == "Selected") {
            item->SetSelected(value);
            result = item->Selected();
        } else if (flag == "Visible") {
            item->SetVisible(value);
            result = item->Visible();
            // When the hide goes through, the check survives only where hidden checked items are
            // allowed.
            if (!value && !refuse)
                QCOMPARE(item->Checked(), setup.contains("keepcheck"));
        } else if (flag == "Enabled") {
            item->SetEnabled(value);
            result = item->Enabled();
            // Only the disable row reaches here, and it sets false: focus and selection must both
            // be gone afterwards.
            QVERIFY(!item->Focused());
            QVERIFY(!item->Selected());
        }
        QCOMPARE(rec.log, events);
        QCOMPARE(result, after);
    }

    // An object being destroyed clears without asking, and takes a request to set a clear flag as nothing
    // at all (announcing it would count a check out that was never in).
    void destroyingOnlyClears()
    {
        FakeListview lv;
        lv.SetAllowHiddenCheckedItems(true); // the check survives the hiding that destruction does
        lv.Items().Add()->SetChecked(true);
        lv.Items().Add();
        QCOMPARE(lv.CheckManager().CheckedCount(), 1);
        QStringList log;
        lv.OnItemCheckChanging = [&](TLvItem *, bool &) { log << "changing"; };
        lv.OnItemCheckChange = [&](TLvItem *item) { log << QString("change %1").arg(item->Checked()); };
        // Flips the check while the item is freed: the checked first item asks to clear, and the
        // unchecked second asks to set.
        lv.OnItemFreeing = [&](TLvItem *item) {
            log << "freeing";
            item->SetChecked(!item->Checked());
        };
        lv.Items().Clear();
        // No Changing is asked; the one change event comes after both Freeing events and reports
        // the flag off, so the set request on the second item did nothing.
        QCOMPARE(log, (QStringList{"freeing", "freeing", "change 0"}));
        // The count drops from 1 to 0, so the cleared check is counted out and no check is counted
        // in.
        QCOMPARE(lv.CheckManager().CheckedCount(), 0);
    }

    void selectionAndCheckHandlersSettle()
    {
        // The transmission window keeps check and selection equal with two handlers that call each other.
        FakeListview lv;
        lv.Selection().SetMultiSelect(true);
        int selChanged = 0, checkChanged = 0;
        lv.OnItemSelectionChanged = [&](TLvItem *item) {
            ++selChanged;
            item->SetChecked(item->Selected());
        };
        lv.OnItemCheckChange = [&](TLvItem *item) {
            ++checkChanged;
            item->SetSelected(item->Checked());
        };
        TLvItem *item = lv.Items().Add();
        // Selecting fires SelChanged, which checks the item; CheckChange then selects an item that
        // is already selected, which fires nothing, so it stops at 1 of each.
        item->SetSelected(true);
        QVERIFY(item->Checked());
        // Unchecking fires CheckChange, which deselects; SelChanged then unchecks an unchecked
        // item and stops, bringing each counter to 2.
        item->SetChecked(false);
        QVERIFY(!item->Selected());
        QCOMPARE(selChanged, 2);
        QCOMPARE(checkChanged, 2);
    }

    void clearAsksNothingAndFreesAll()
    {
        FakeListview lv;
        lv.Selection().SetMultiSelect(true);
        for (int i = 0; i < 3; ++i)
            lv.Items().Add();
        lv.Items()[1]->SetFocused(true);
        lv.Items()[1]->SetSelected(true); // the others stay unselected: no off-notification for them
        Recorder rec;
        rec.attach(lv);
        int endUpdates = 0;
        lv.OnEndUpdate = [&] { ++endUpdates; };
        // Clear asks nothing: no Changing event at all, one Freeing per item, and one selection
        // pair for the single selected item.
        lv.Items().Clear();
        QCOMPARE(rec.log.count("Freeing"), 3);
        QVERIFY(!rec.log.join(',').contains("Changing"));
        QCOMPARE(rec.log.count("SelsChanged"), 1);
        QCOMPARE(rec.log.count("SelChanged"), 1);
        QCOMPARE(lv.Selection().Count(), 0);
        QCOMPARE(lv.Selection().FocusedItem(), nullptr);
        QCOMPARE(lv.Items().Count(), 0);
        // Clear removes the default group too, not only the items.
        QCOMPARE(lv.Groups().Count(), 0);
        // The single OnEndUpdate shows that Clear runs inside one update bracket.
        QCOMPARE(endUpdates, 1);
    }

    void flatList()
    {
        FakeListview lv;
        // The first flat Add creates the default group and puts the item there.
        TLvItem *first = lv.Items().Add();
        QCOMPARE(lv.Groups().Count(), 1);
        QCOMPARE(lv.Groups()[0]->Caption(), QString("Default Group"));
        lv.Items().Add();
        QCOMPARE(lv.Groups().Count(), 1);
        QCOMPARE(lv.Items()[0], first);

        TLvGroup *b = lv.Groups().Add();
        // With group b added last, each flat Add now lands in b.
        for (int i = 0; i < 3; ++i)
            lv.Items().Add(); // into the last group
        QCOMPARE(b->Items().Count(), 3);
        // Flat index 2 is b's first item, since the default group holds indexes 0 and 1.
        QCOMPARE(lv.Items()[2], b->Items()[0]);
        b->SetExpanded(false);
        b->Items()[1]->SetVisible(false);
        QCOMPARE(lv.Items().Count(), 5); // hidden and collapsed count

        try {
            // Index 5 equals the count of 5, so it is one past the end; the message carries the
            // index.
            lv.Items()[5];
            QFAIL("no error");
        } catch (const EListError &e) {
            QCOMPARE(QString(e.what()), QString("List index out of bounds (5)"));
        }
        lv.Items().Clear();
        // After Clear the count is 0, and -1 is out of bounds as well.
        QVERIFY_THROWS_EXCEPTION(EListError, lv.Items()[-1]);
        try {
            lv.Items()[-1];
        } catch (const EListError &e) {
            QCOMPARE(QString(e.what()), QString("List index out of bounds (-1)"));
        }
        // An Add after Clear creates the default group again.
        lv.Items().Add();
        QCOMPARE(lv.Groups()[0]->Caption(), QString("Default Group"));
    }

    void visibleNavigation()
    {
        FakeListview lv;
        for (int i = 0; i < 3; ++i)
            lv.Items().Add();
        TLvItems &items = lv.Groups()[0]->Items();
        // Both ends of the walk give nothing rather than wrapping around.
        QCOMPARE(items.NextVisible(items[2]), nullptr);
        QCOMPARE(items.PrevVisible(items[0]), nullptr);
        items[1]->SetVisible(false);
        QCOMPARE(items.NextVisible(items[0]), items[2]);
    }

    void groupRules()
    {
        FakeListview lv;
        TLvGroup *group = lv.Groups().Add();
        QVERIFY(group->Checked()); // new groups are checked
        for (int i = 0; i < 3; ++i)
            group->Items().Add();
        // The group is unchecked before a1 is hidden, so checking it again shows which items it
        // reaches.
        group->SetChecked(false);
        group->Items()[1]->SetVisible(false);
        group->SetChecked(true);
        QVERIFY(group->Items()[0]->Checked());
        QVERIFY(!group->Items()[1]->Checked()); // only visible items
        group->SetChecked(false);
        QVERIFY(!group->Items()[0]->Checked());

        // The focus request is ignored.
        group->SetFocused(true);
        QVERIFY(!group->Focused()); // a group never takes the focus

        group->SetChecked(true);
        // Hiding the group hides its items and clears their checks, even where the listview would
        // keep a hidden item's check.
        group->SetVisible(false); // hides and unchecks its items
        QVERIFY(!group->Items()[0]->Visible());
        QVERIFY(!group->Items()[0]->Checked());
        group->Items()[0]->SetVisible(true); // refused while the group is hidden
        QVERIFY(!group->Items()[0]->Visible());

        TLvGroup *disabled = lv.Groups().Add();
        // The group is unchecked before it is disabled, so the later check request is what gets
        // refused.
        disabled->SetChecked(false);
        disabled->SetEnabled(false);
        disabled->SetChecked(true);
        QVERIFY(!disabled->Checked());

        int expands = 0;
        // Counts collapse events; the name stays as it stands.
        lv.OnGroupCollapse = [&](TLvGroup *) { ++expands; };
        // With groups not expandable, the collapse below is ignored and fires no event.
        lv.PaintInfoGroup().SetExpandable(false);
        disabled->SetExpanded(false);
        QVERIFY(disabled->Expanded());
        QCOMPARE(expands, 0);
    }

    void rebuildGating()
    {
        FakeListview lv;
        Report(lv);
        // Without a window, not even the forced rebuild lays anything out.
        lv.hasWindow = false;
        lv.Items().Add();
        lv.Groups().Rebuild(true);
        QCOMPARE(lv.Items()[0]->DisplayRect(), LvRect()); // no window: nothing laid out, even forced
        lv.hasWindow = true;
        // Inside an update an unforced rebuild is put off, while a forced one lays out at once.
        lv.BeginUpdate();
        lv.Groups().Rebuild(false);
        QCOMPARE(lv.Items()[0]->DisplayRect(), LvRect());
        lv.Groups().Rebuild(true);
        QCOMPARE(lv.Items()[0]->DisplayRect(), LvRect(0, 2, 300, 19));
        lv.EndUpdate();
    }

    void structureEventsAtOutermostEndUpdate()
    {
        FakeListview lv;
        QStringList log;
        lv.OnColumnStructureChange = [&] { log << "column"; };
        lv.OnGroupStructureChange = [&] { log << "group"; };
        lv.OnItemStructureChange = [&] { log << "item"; };
        lv.OnEndUpdate = [&] { log << "end"; };
        // Nested brackets: the structure events wait for the outermost EndUpdate.
        lv.BeginUpdate();
        lv.BeginUpdate();
        // Items are added before the column, yet the events arrive column, group, item, then end;
        // the group event shows up though no group was added directly, as the first item brings
        // the default group.
        lv.Items().Add();
        lv.Items().Add();
        lv.Header().Columns().Add();
        lv.EndUpdate();
        QVERIFY(log.isEmpty());
        lv.EndUpdate();
        QCOMPARE(log, (QStringList{"column", "group", "item", "end"}));
        log.clear();
        lv.EndUpdate(); // without a BeginUpdate: the count stays 0, the processing still runs
        QCOMPARE(lv.UpdateCount(), 0);
        QCOMPARE(log, QStringList{"end"});
    }

    void destroyedObjectsAreForgotten()
    {
        FakeListview lv;
        Report(lv);
        // Box check type, so the item has a check box for the held button to rest on.
        lv.PaintInfoItem().SetCheckType(TLvCheckType::ectBox);
        TLvItem *item = lv.Items().Add();
        lv.Selection().SetFocusedItem(item);
        lv.Selection().SetAnchorItem(item);
        lv.CheckManager().SetPendingObject(item); // the left button is held on its box
        // The held-button state is set by hand, as a press on the box would leave it.
        lv.Include(elvsCheckPending | elvsLButtonDown);
        // Clear forgets the pending object, the focus and the anchor, and drops the check-pending
        // state.
        lv.Items().Clear();
        QCOMPARE(lv.CheckManager().PendingObject(), nullptr);
        QCOMPARE(lv.Selection().FocusedItem(), nullptr);
        QCOMPARE(lv.Selection().AnchorItem(), nullptr);
        QVERIFY(!lv.HasState(elvsCheckPending));
        lv.ClearMouseStates(); // the release touches nothing freed

        // A column freed while its edge is dragged ends the resize.
        TLvHeader &header = lv.Header();
        // x 100 is the edge between column 0 (width 100) and column 1, so hovering there arms a
        // resize.
        header.MouseMove({100, 10}, 0);
        QVERIFY(header.MouseState() & ehmResizeArmed);
        header.LeftDown({100, 10}, 0);
        QVERIFY(header.MouseState() & ehmResizing);
        // Freeing every column while the drag is on ends the resize and forgets its column.
        header.Columns().Clear();
        QCOMPARE(header.ResizeColumn(), nullptr);
        // The move and the release after that change nothing; no column positions are left.
        header.MouseMove({150, 10}, 0);
        header.LeftUp({150, 10}, 0);
        QVERIFY(header.Positions().empty());
    }

    void virtualItemsAskTheEvents()
    {
        FakeListview lv;
        // The default group must exist before its item class is set, so that the next Add builds a
        // virtual item.
        lv.Items().EnsureGroup();
        lv.Groups()[0]->Items().SetItemClass([](TLvItems *owner) { return new TLvItemVirtual(owner); });
        TLvItem *item = lv.Items().Add();
        QCOMPARE(item->Caption(), QString()); // no handler: the preset values
        QCOMPARE(item->ImageIndex(), -1);
        QCOMPARE(item->DetailCount(), 0);
        QStringList log;
        lv.OnItemGetCaption = [](TLvItem *, int column, QString &caption) { caption = QString("c%1").arg(column); };
        lv.OnItemSetCaption = [&](TLvItem *, int column, const QString &caption) { log << QString("%1=%2").arg(column).arg(caption); };
        // With column 4, the expected 41 and 42 mean the overlay and state kinds convert to 1 and
        // 2.
        lv.OnItemGetImageIndex = [](TLvItem *, int column, TLvImageKind kind, int &index) {
            index = column * 10 + int(kind);
        };
        QCOMPARE(item->Captions(3), QString("c3"));
        // A caption set on a virtual item goes to the handler as column and text instead of being
        // stored.
        item->SetCaptions(2, "x");
        QCOMPARE(log, QStringList{"2=x"});
        QCOMPARE(item->ImageOverlayIndexes(4), 41);
        QCOMPARE(item->StateImageIndexes(4), 42);
        item->SetChecked(true); // the state bit, through the flag rule
        QVERIFY(item->Checked());
    }

    void interfacedItemsAskTheDataObject()
    {
        struct Data : ILvDataObject, ILvDataCaptions, ILvDataChecks {
            bool checked = false;
            // Column 1 answers with the number 42, read back as the text "42"; every other column,
            // 0 among them, answers "zero".
            QVariant GetCaption(int column) override { return column == 1 ? QVariant(42) : QVariant("zero"); }
            bool GetChecked(int) override { return checked; }
            void SetChecked(int, bool value) override { checked = value; }
        };
        FakeListview lv;
        lv.Items().EnsureGroup();
        lv.Groups()[0]->Items().SetItemClass([](TLvItems *owner) { return new TLvItemInterfaced(owner); });
        TLvItem *bare = lv.Items().Add();
        TLvItem *item = lv.Items().Add();
        auto data = std::make_shared<Data>();
        item->SetDataInf(data);
        int checkEvents = 0;
        lv.OnItemCheckChange = [&](TLvItem *) { ++checkEvents; };
        QCOMPARE(item->Captions(1), QString("42"));
        QCOMPARE(item->Caption(), QString("zero"));
        // The check is written to the data object, and no check change event fires.
        item->SetChecked(true);
        QVERIFY(data->checked);
        QVERIFY(item->Checked());
        QVERIFY(!(item->State() & cisChecked)); // the check lives in the data object
        QCOMPARE(checkEvents, 0);
        // An object without the interfaces: empty captions, no images, one detail line, no check.
        QCOMPARE(bare->Caption(), QString());
        QCOMPARE(bare->ImageIndex(), -1);
        // With no data object it reports one detail line, and a check request is not kept.
        QCOMPARE(bare->DetailCount(), 1);
        bare->SetChecked(true);
        QVERIFY(!bare->Checked());
    }

    void interfacedDataSinkAttaches()
    {
        // Only the sink interface is given, so the test sees nothing but the attach and detach
        // calls.
        struct Data : ILvDataObject, ILvDataChangeSink {
            QStringList log;
            void Attach(TLvCollectionItem *) override { log << "attach"; }
            void Detach(TLvCollectionItem *) override { log << "detach"; }
        };
        auto data = std::make_shared<Data>();
        {
            FakeListview lv;
            // Setting the data attaches; destroying the listview at the end of the block detaches,
            // while the shared pointer keeps the data alive for the check below.
            lv.Items().Add()->SetDataInf(data);
        }
        QCOMPARE(data->log, (QStringList{"attach", "detach"}));
    }
};

int main(int argc, char **argv)
{
    // A QGuiApplication is built first, then qExec runs every slot of t with the command-line
    // arguments.
    QGuiApplication app(argc, argv);
    tst_LvCollection t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_LvCollection.moc"
