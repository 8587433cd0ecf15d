#pragma once
// Every action in one include, for pages that build many of them.

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/AnimateAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/SplineActions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationFrameTarget.h"
#include "engine/scene/ProgressTarget.h"
