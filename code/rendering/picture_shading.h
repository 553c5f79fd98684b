#pragma once

// How a picture's texels become pixels: the texel as it is, or multiplied
// by a tint. Drawn through two tiny fragment programs where OpenGL has them,
// else through the fixed texture environment, with the same result.
//
// The programs are for the software renderer (Mesa's llvmpipe, which CI and
// many players without a graphics card draw with): its fast path for
// screen-aligned rectangles, which shades a row of pixels at a time in
// bytes, takes a shader that reads its texture coordinates straight from
// the first input and multiplies only by constants. The fixed environment
// divides the coordinates by w, and a tint given as the vertex colour
// comes in before them, so every picture missed it and ran the general
// shader for each pixel. Here the tint is a program constant.
class PictureShading
{
public:
    // Builds the programs; needs the OpenGL context. At most one lives,
    // while the display does.
    PictureShading();
    ~PictureShading();

    PictureShading(const PictureShading&) = delete;
    PictureShading& operator=(const PictureShading&) = delete;

    // The shading of the textured quads drawn while it lives: each texel
    // multiplied by the tint (its parts clamped to 0..1, as OpenGL clamps a
    // colour). Upright quads (screen-aligned rectangles sampled within the
    // texture) go through the programs; others, which the fast path never
    // takes, keep the fixed environment and spare the switch. The fixed
    // environment too when no PictureShading lives.
    class Scope
    {
    public:
        Scope(float r, float g, float b, float a, bool upright);
        ~Scope();

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool mProgram;
        bool mReplaces;
    };

private:
    bool Load(unsigned int program, const char* text);

    static PictureShading* msLiving;

    // Zero where OpenGL lacks fragment programs.
    unsigned int mCopy;
    unsigned int mTinted;
};
