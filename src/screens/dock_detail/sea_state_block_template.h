// The look of the dock page's "Sea and wind" block: a card with the verdict, the rose beside its
// sectors, the forecast's lines, the wave strip and the credit.
#pragma once

#include "engine/node.h"
#include "screens/common/screen_context.h"
#include "screens/dock_detail/sea_state_block.h"

namespace screens {

// The block as a new card at the end of the column.
SeaStateBlock& AddSeaStateBlock(engine::Node& column, const ScreenContext& context);

}  // namespace screens
