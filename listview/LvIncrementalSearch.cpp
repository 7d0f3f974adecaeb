/*
 * Finds, as the user types, the first item whose caption matches the search buffer, and makes it
 * the only selected, focused and visible item. HandleKeyDown starts a search: StartSearch picks
 * the starting item for the start type and arms the reset timer. HandleChar then adds text to the
 * buffer and scans from the current hit, wrapping round once. The timer's timeout calls
 * ResetSearch. searchItem_ holds the current hit and nextSearchItem_ the item after it in the
 * walk, kept ready so that a repeated first character or a new search can step on. ItemDestroying
 * clears either pointer when its item is freed.
 */
#include "listview/LvIncrementalSearch.h"

#include "listview/ListviewCore.h"

namespace gdvorn::lv {

namespace {

// Whether an item belongs to the walked sequence for the item type; eisiAll takes every item.
bool InSequence(const TLvItem *item, TLvIncrementalSearchItemType type)
{
    switch (type) {
    case TLvIncrementalSearchItemType::eisiInitializedOnly: return item->Initialized();
    case TLvIncrementalSearchItemType::eisiVisible: return item->Visible();
    case TLvIncrementalSearchItemType::eisiAll: break;
    }
    return true;
}

// A key's text that types something: every character printable. Delete (U+007F), the C1 controls and
// the private-use codes some keys carry type nothing, so they are no character at all; a control
// character below 32 (Tab, Enter, Backspace, Escape) is one, and the handler treats it as such.
bool TypesACharacter(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Control characters are not printable, so they are accepted here before the printable test
    // would reject them.
    if (text.at(0).unicode() < 32)
        return true;
    // Tested per code point, so a surrogate pair counts as one character.
    for (const uint c : text.toUcs4())
        if (!QChar::isPrint(char32_t(c)))
            return false;
    return true;
}

// The first (or last) item of the sequence, searched from the first (or last) group.
TLvItem *EndOfSequence(const TLvGroups &groups, TLvIncrementalSearchItemType type, bool last)
{
    // Visible items use the groups' own walk of visible items.
    if (type == TLvIncrementalSearchItemType::eisiVisible)
        return last ? groups.LastVisibleItem() : groups.FirstVisibleItem();
    // The other types scan the groups from either end. Unlike StepInSequence, no group is skipped
    // for being collapsed or disabled.
    const int n = groups.Count();
    for (int g = 0; g < n; ++g) {
        // With last set and n = 3, g = 0 reads group 2 and g = 2 reads group 0; items are mirrored
        // the same way.
        const TLvItems &items = groups[last ? n - 1 - g : g]->Items();
        const int m = items.Count();
        for (int i = 0; i < m; ++i)
            if (TLvItem *item = items[last ? m - 1 - i : i]; InSequence(item, type))
                return item;
    }
    return nullptr;
}

// The next (or previous) item of the sequence, across groups that are expanded and enabled.
TLvItem *StepInSequence(const TLvGroups &groups, const TLvItem *item, TLvIncrementalSearchItemType type, bool back)
{
    // An item with no group ends the walk, as does a null item.
    if (!item || !item->Group())
        return nullptr;
    if (type == TLvIncrementalSearchItemType::eisiVisible)
        return back ? groups.PrevVisibleItem(item) : groups.NextVisibleItem(item);
    const int step = back ? -1 : 1;
    // The start index may fall to -1 or reach Count. The inner loop then runs no step, and the
    // walk moves on to the neighbouring group.
    int start = item->Index() + step;
    for (int g = item->Group()->Index(); g >= 0 && g < groups.Count(); g += step) {
        const TLvGroup *group = groups[g];
        const TLvItems &items = group->Items();
        // A collapsed or disabled group, the item's own included, is passed over entirely.
        if (group->Expanded() && group->Enabled())
            for (int i = back ? std::min(start, items.Count() - 1) : start; i >= 0 && i < items.Count(); i += step)
                if (InSequence(items[i], type))
                    return items[i];
        const int following = g + step;
        // Going back from item 0 of group 2: start is -1, group 2 yields nothing, and start
        // becomes group 1's last index. Going forward, every following group starts at 0.
        start = back && following >= 0 ? groups[following]->Items().Count() - 1 : 0;
    }
    return nullptr;
}

} // namespace

TLvIncrementalSearchManager::TLvIncrementalSearchManager(ListviewCore *owner) : TLvOwnedPersistent(owner)
{
    // The timer is the connection's context, so the connection ends with the timer member.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { ResetSearch(); });
}

TLvIncrementalSearchManager::~TLvIncrementalSearchManager() { StopTimer(); }

TLvItem *TLvIncrementalSearchManager::First() const
{
    // Backward searches start from the last item of the sequence.
    return EndOfSequence(owner_->Groups(), itemType_, direction_ == TLvIncrementalSearchDir::eisdBackward);
}

TLvItem *TLvIncrementalSearchManager::Next(TLvItem *item) const
{
    return StepInSequence(owner_->Groups(), item, itemType_, direction_ == TLvIncrementalSearchDir::eisdBackward);
}

void TLvIncrementalSearchManager::FindNextItem()
{
    // After the last item the walk wraps to First. A null hit gives a null step, so it also lands
    // on First.
    nextSearchItem_ = Next(searchItem_);
    if (!nextSearchItem_)
        nextSearchItem_ = First();
}

void TLvIncrementalSearchManager::ForgetItems()
{
    searchItem_ = nullptr;
    nextSearchItem_ = nullptr;
}

void TLvIncrementalSearchManager::SetSearchItem(TLvItem *item)
{
    // Setting the same item again keeps nextSearchItem_.
    if (item != searchItem_)
        ForgetItems();
    searchItem_ = item;
}

void TLvIncrementalSearchManager::ItemDestroying(TLvItem *item)
{
    // Goes through SetSearchItem so that nextSearchItem_ is dropped as well.
    if (searchItem_ == item)
        SetSearchItem(nullptr);
    if (nextSearchItem_ == item)
        nextSearchItem_ = nullptr;
}

void TLvIncrementalSearchManager::StartTimer()
{
    // A running timer is not restarted here, so callers stop it first to restart the countdown.
    if (enabled_ && !timer_.isActive())
        timer_.start(resetTime_);
}

void TLvIncrementalSearchManager::StopTimer() { timer_.stop(); }

void TLvIncrementalSearchManager::ResetSearch()
{
    buffer_.clear();
    // With eissLastHit the hit and its successor survive, and the next search steps on from them.
    if (startType_ != TCoolIncrementalSearchStart::eissLastHit)
        ForgetItems();
    started_ = false;
    StopTimer();
}

void TLvIncrementalSearchManager::HandleKeyDown()
{
    if (enabled_)
        StartSearch();
}

void TLvIncrementalSearchManager::StartSearch()
{
    // A key down during a running search leaves its position alone.
    if (started_)
        return;
    switch (startType_) {
    case TCoolIncrementalSearchStart::eissStartOver: SetSearchItem(First()); break;
    case TCoolIncrementalSearchStart::eissLastHit:
        if (!searchItem_)
            SetSearchItem(First());
        FindNextItem();
        break;
    case TCoolIncrementalSearchStart::eissFocusedNode:
        // Starting from the focused item, the first candidate is the one after it. With no focused
        // item it is First.
        if (TLvItem *focused = owner_->Selection().FocusedItem()) {
            SetSearchItem(focused);
            FindNextItem();
        } else {
            SetSearchItem(First());
        }
        break;
    }
    StartTimer();
    started_ = true;
}

int TLvIncrementalSearchManager::DoIncrementalSearch(TLvItem *item) const
{
    int result = 0;
    bool handled = false;
    if (owner_->OnIncrementalSearch)
        owner_->OnIncrementalSearch(item, buffer_, handled, result);
    if (!handled)
        result = ComparePrefixWide(item->Caption(), buffer_);
    return result;
}

void TLvIncrementalSearchManager::HandleChar(const QString &text, bool altOrCtrl)
{
    // Characters that arrive before any key down started a search are ignored.
    if (!enabled_ || !started_ || !TypesACharacter(text))
        return;
    StopTimer();
    StartTimer();
    // Alt, Ctrl or a control character forget the hit but keep the buffer. The timer was already
    // restarted, so the search stays open.
    if (altOrCtrl || text.at(0).unicode() < 32) {
        ForgetItems();
        return;
    }
    buffer_ += text;
    // After ForgetItems the successor is recomputed; with no hit it is First.
    if (!nextSearchItem_)
        FindNextItem();
    const bool stepOn = startType_ != TCoolIncrementalSearchStart::eissStartOver && nextSearchItem_;
    // Example: typing "a" then "a" gives "aa", which is cut back to "a". With stepOn the hit moves
    // to the next item, so repeated presses cycle through the items starting with "a".
    if (buffer_.size() >= 2 && buffer_.at(0) == buffer_.at(1)) {
        buffer_.truncate(1);
        if (stepOn)
            SetSearchItem(nextSearchItem_);
    } else if (buffer_.size() == 1 && stepOn) {
        SetSearchItem(nextSearchItem_);
    }
    // No hit, for example an empty sequence: nothing is selected.
    if (!searchItem_)
        return;
    int result = buffer_.isEmpty() ? 0 : DoIncrementalSearch(searchItem_);
    // Restarted after the match, so time spent in the handler does not count against the pause.
    StopTimer();
    StartTimer();
    if (result != 0) {
        // From the hit onwards to the end of the sequence, then from its start up to the hit.
        TLvItem *const from = searchItem_;
        TLvItem *item = from;
        while (item && result != 0) {
            result = DoIncrementalSearch(item);
            if (result != 0)
                item = Next(item);
        }
        if (!item) {
            // Wrap round: from First up to, but not including, the starting hit, which was already
            // tested.
            for (item = First(); item && item != from; item = Next(item))
                if (DoIncrementalSearch(item) == 0)
                    break;
            // The scan came back to the start without a match, so there is no hit. The buffer
            // stays as typed.
            if (item == from)
                item = nullptr;
        }
        searchItem_ = item;
    }
    if (!searchItem_)
        return;
    TLvSelectionManager &selection = owner_->Selection();
    {
        // Clearing, focusing and selecting run inside one selection bracket, which closes before
        // scrolling.
        TLvSelectionManager::Brackets brackets(selection, false);
        selection.ClearAll();
        selection.SetFocusedItem(searchItem_);
        searchItem_->SetSelected(true);
    }
    // 3 takes MakeVisible's default case, which scrolls only as far as needed.
    searchItem_->MakeVisible(3);
    // Prepared so that a repeated first character can step on from the new hit.
    if (startType_ != TCoolIncrementalSearchStart::eissStartOver)
        FindNextItem();
}

} // namespace gdvorn::lv
