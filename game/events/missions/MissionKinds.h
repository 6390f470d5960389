#pragma once

// Every mission kind, for the reader that makes them.
#include "game/events/missions/CompleteDailyChallenge.h"
#include "game/events/missions/CompleteWordGroupMission.h"
#include "game/events/missions/DailyLoginMission.h"
#include "game/events/missions/LevelCompletionMission.h"
#include "game/events/missions/LevelFirstTryMission.h"
#include "game/events/missions/MultiEventMission.h"
#include "game/events/missions/PurchaseMisson.h"
#include "game/events/missions/SpendBoosterMission.h"
#include "game/events/missions/SpendCoinMission.h"
#include "game/events/missions/WatchRewardedMission.h"
