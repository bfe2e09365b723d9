/*
 * Defines the nine fixed banner positions, each wrapping one text. Max::createBanner() hands the
 * extension what getPosition() returns for the chosen one, so changing a text here can change what
 * the native side is asked for.
 */
#include "services/MaxAdViewPosition.h"

namespace mellowcap {

const MaxAdViewPosition MaxAdViewPosition::TOP_LEFT{"top_left"};
const MaxAdViewPosition MaxAdViewPosition::TOP_CENTER{"top_center"};
const MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT{"top_right"};
const MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT{"center_left"};
const MaxAdViewPosition MaxAdViewPosition::CENTERED{"centered"};
const MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT{"center_right"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT{"bottom_left"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER{"bottom_center"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT{"bottom_right"};

}  // namespace mellowcap
