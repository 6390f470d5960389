#pragma once

namespace game {

// The player-value change messages on the application-wide bus. Counters redraw from the
// record's current value on a spend (a negative delta) and leave gains to the flying icons.

// New coins minus old coins.
struct UserCoinSubscriberMessage {
    int Value;
};
struct UserHintSubscriberMessage {
    int Value;
};
struct UserConnectSubscriberMessage {
    int Value;
};
struct UserPassSubscriberMessage {
    int Value;
};
// The change after the clamp to [0, max_life].
struct UserLifeSubscriberMessage {
    int Value;
};
// The change after the clamp to [0, magnifier_required_points].
struct UserMagnifierPointSubscriberMessage {
    int Value;
};
// The new no-ads flag, sent on every SetNoAds.
struct UserNoAdsSubscriberMessage {
    bool Value;
};

}  // namespace game
