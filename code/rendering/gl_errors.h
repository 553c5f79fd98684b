#pragma once

// OpenGL's errors, read where drawing can raise them. A driver may refuse a
// texture (out of memory) or something it does not support at any time:
// that costs a picture at most, never the match, so an error is reported and
// the game goes on. Each place reports its first error only, so that a
// driver that refuses something every frame does not flood the error stream.
namespace GLErrors
{
    // Reads every error OpenGL holds, as raised by the step just done at
    // `where` (a few words naming it). The first at a place is reported on
    // the error stream as
    //   OpenGL error 0x<code> at <where>
    // True when there was none.
    bool Check(const char* where);

    // Reads and drops the errors that drawing before the step at `where`
    // left, so that the step's own Check sees its own only. They are
    // reported once too, as found before it.
    void Clear(const char* where);

    // The next Check sees this error besides OpenGL's own, as though its
    // step had raised it: how tests make a driver refuse on demand.
    void InjectForTest(unsigned int error);
    // From now on every Check at `where` sees GL_OUT_OF_MEMORY, as from a
    // driver with no memory left for that step, however often it is asked.
    // Each call adds a place (a small picture goes through two: its copy
    // into an atlas page and its own texture); null ends every refusal.
    void RefuseForTest(const char* where);
    // How many Checks at `where` met an error since ForgetReportsForTest:
    // how often the step was asked for under a refusal.
    int CountErrorsForTest(const char* where);
    // Every place reports its next error again and counts its errors from
    // none, as in a fresh run: so that a test sees its own report whatever
    // ran before it in the process.
    void ForgetReportsForTest();
}
