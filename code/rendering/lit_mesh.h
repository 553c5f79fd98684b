#pragma once

class Image;

// A picture on a mesh of quads in three dimensions, lit and seen in
// perspective: the flag that waves behind the menus.
namespace LitMesh
{
    // A white light from far away, in the direction given (towards the
    // light, as the eye sees: x right, y up, z towards the eye), over an
    // ambient light of the given grey. It adds no shine:
    // a white specular term with shininess 0 adds full white to every lit
    // pixel, washing out the mesh's folds.
    struct Light
    {
        float ambient;
        float directionX;
        float directionY;
        float directionZ;
    };

    // The eye: a perspective of `fieldOfView` degrees from top to bottom
    // over the screen, `aspect` its width by its height, seeing from nearZ
    // to farZ, with the mesh moved by (moveX, moveY, moveZ) in front of it.
    struct View
    {
        double fieldOfView;
        double aspect;
        double nearZ;
        double farZ;
        float moveX;
        float moveY;
        float moveZ;
    };

    // The mesh's points: three floats of position and of normal and two
    // texture coordinates each, `stride` bytes from one point to the next;
    // and four point indices per quad.
    struct Points
    {
        const float* positions;
        const float* normals;
        const float* texCoords;
        int stride;
        const unsigned int* quadCorners;
        int cornerCount;
    };

    // The quads, textured with the picture (smoothed), lit, in front of
    // the pictures drawn before. They may wind either way. Leaves lighting
    // off, blending and the alpha test on (as pictures leave them), and the
    // matrices as it found them. A refused picture draws nothing: the quads
    // are not drawn untextured.
    void Draw(const Image& picture, const Points& points, const View& view, const Light& light);
}
