/*
 * Empty defaults, so an observer overrides only the notifications it needs.
 */
#include "application/frame_observer.h"

FrameObserver::~FrameObserver()
{
}

void FrameObserver::FrameUpdated(float)
{
}

void FrameObserver::FrameShown()
{
}
