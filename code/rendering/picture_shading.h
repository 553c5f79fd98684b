#pragma once

// How a picture's texels become pixels: the texel as it is, or multiplied
// by a tint (the colour). An untinted upright picture is drawn through a
// tiny fragment shader that copies the texel, where OpenGL has shaders; the
// rest through the fixed texture environment, with the same result.
//
// The shader is for the software renderer (Mesa's llvmpipe, which CI and
// many players without a graphics card draw with): its fast path for
// screen-aligned rectangles, which shades a row of pixels at a time in
// bytes, takes a shader that reads its texture coordinates straight from
// its first input. The fixed environment divides the coordinates by w, so
// every picture missed it and ran the general shader for each pixel. A
// tint would have to come in as a shader constant (the vertex colour
// comes in before the coordinates), and changing a constant between
// pictures costs more than the fast path saves: tinted pictures, mostly
// small, stay with the fixed environment, which draws a run of them as one
// batch.
class PictureShading
{
public:
    // Builds the program; needs the OpenGL context. At most one lives,
    // while the display does.
    PictureShading();
    ~PictureShading();

    PictureShading(const PictureShading&) = delete;
    PictureShading& operator=(const PictureShading&) = delete;

    // The shading of the textured quads drawn while it lives: each texel
    // multiplied by the tint, which becomes the current colour. Untinted
    // upright quads (screen-aligned rectangles sampled within the texture)
    // go through the shader; the others keep the fixed environment. The
    // fixed environment too when no PictureShading lives.
    class Scope
    {
    public:
        Scope(float r, float g, float b, float a, bool upright);
        ~Scope();

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool mReplaces;
        bool mProgram;
    };

    // The draws that went through the copying shader since the program
    // started. The fixed environment shows the same pixels, so nothing on
    // the screen tells whether the shader was used: a check of the drawing
    // reads this to know that it drove the shader wherever the driver
    // offers one.
    static unsigned long GetCopyingDraws() { return msCopyingDraws; }

private:
    // The linked program of one fragment shader; zero when the driver
    // refuses it.
    static unsigned int Build(const char* text);

    static PictureShading* msLiving;
    static unsigned long msCopyingDraws;

    // Zero where OpenGL lacks shaders.
    unsigned int mCopy;
};
