/*
 * Queues alternating named calls on one owner, evenly spaced in time, and withdraws them by the
 * same names.
 */
#include "screens/common/settle_passes.h"

#include "engine/component.h"

namespace screens {

void ScheduleSettlePasses(engine::Behaviour& owner, const SettlePasses& names, int pairs, double step,
                          const SettleSteps& steps) {
  // With 2 pairs and a step of 0.1: active at 0.1 and 0.3, desactive at 0.2 and 0.4, end at 0.5.
  for (int pair = 0; pair < pairs; ++pair) {
    owner.Invoke(names.active, (2 * pair + 1) * step, steps.active);
    owner.Invoke(names.desactive, (2 * pair + 2) * step, steps.desactive);
  }
  owner.Invoke(names.end, (2 * pairs + 1) * step, steps.end);
}

void CancelSettlePasses(engine::Behaviour& owner, const SettlePasses& names) {
  for (const char* pass : {names.active, names.desactive, names.end}) owner.CancelInvoke(pass);
}

}  // namespace screens
