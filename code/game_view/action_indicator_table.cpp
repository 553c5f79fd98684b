/*
 * Maps each marker number to three file names held in one static table of COUNT rows; each public
 * getter finds the row through GetEntry and returns one column of it, null where the row has none.
 */
#include "game_view/action_indicator_table.h"

#include "utils/assert.h"

namespace
{
    // One row: the animation looped on the tile, the animation while the pointer is over it, and
    // the pointer picture; a null member means nothing of that kind is shown.
    struct Entry
    {
        const char* mAnimation;
        const char* mHoverAnimation;
        const char* mPointerImage;
    };

    const Entry& GetEntry(int indicator)
    {
        // Rows follow the marker numbers in order, so inserting or moving a row shifts the
        // pictures of every later marker; built once, on the first call, and a row left out would
        // be filled with nulls.
        static const Entry entries[ActionIndicatorTable::COUNT] = {
            {nullptr, "none_hover.anim", nullptr},                          // none
            {nullptr, "select_hover.anim", nullptr},                        // select
            {"move.anim", "move_hover.anim", nullptr},                      // move
            {"selected.anim", "selected.anim", nullptr},                    // selected
            {nullptr, "attack.anim", nullptr},                              // reserved
            {"attack.anim", "attack.anim", nullptr},                        // attack range origin
            {"attack_range.anim", "attack_range.anim", nullptr},            // attack range
            {"attack.anim", "attack_hover.anim", nullptr},                  // attack
            {"attack.anim", "attack.anim", nullptr},                        // battle
            {"move.anim", "move.anim", nullptr},                            // surround
            {"selected.anim", "selected.anim", "wait.png"},                 // wait
            {"move.anim", "move_hover.anim", "merge.png"},                  // merge
            {"move.anim", "move_hover.anim", "load_for_transport.png"},     // load
            {"move.anim", "move_hover.anim", "unload_from_transport.png"},  // unload
            {nullptr, "select_hover.anim", nullptr},                        // buy
            {"selected.anim", "selected.anim", nullptr},                    // buy selected
        };
        ASSERT(indicator >= 0 && indicator < ActionIndicatorTable::COUNT);
        return entries[indicator];
    }
}

const char* ActionIndicatorTable::GetAnimation(int indicator)
{
    return GetEntry(indicator).mAnimation;
}

const char* ActionIndicatorTable::GetHoverAnimation(int indicator)
{
    return GetEntry(indicator).mHoverAnimation;
}

const char* ActionIndicatorTable::GetPointerImage(int indicator)
{
    return GetEntry(indicator).mPointerImage;
}
