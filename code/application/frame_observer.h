#pragma once

// Told about each frame that the frame loop runs, so that a test driver can
// watch the program or act between its frames. The program itself has none.
class FrameObserver
{
public:
    virtual ~FrameObserver();

    // After the GUI and audio have advanced by dt seconds.
    virtual void FrameUpdated(float dt);
    // After the frame has been drawn and shown.
    virtual void FrameShown();
};
