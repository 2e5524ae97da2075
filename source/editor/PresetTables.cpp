/*
 * Builds each preset's table at compile time by copying one value column from the shared rows, so
 * both presets list the same parameters in the same order. forMenuItem maps a menu item id to one
 * of the two presets.
 */
#include "PresetTables.h"

namespace Presets
{
    namespace
    {
        // One preset's column of the rows, as the table it writes.
        constexpr Table column (float Row::*value)
        {
            Table table {};

            for (size_t i = 0; i < table.size(); ++i)
                table[i] = { rows[i].paramId, rows[i].*value };

            return table;
        }

        constexpr Table possesionEntries = column (&Row::possesion);
        constexpr Table bassEntries = column (&Row::bass);
    }

    const Preset possesion { 1, "POSSESION", possesionEntries };
    const Preset bass { 2, "BASS", bassEntries };

    const Preset& forMenuItem (int menuItemId) noexcept
    {
        // Any id other than possesion's, including 0 or an unknown id, yields bass.
        return menuItemId == possesion.menuItemId ? possesion : bass;
    }
}
