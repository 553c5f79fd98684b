// The frame animation reader (".anim" files) and the player that walks the
// frames it read. Any file must load or be refused without a crash or a
// hang; what loads must play, looped and once, through updates of any
// length, and always name one of its frames.
#include "rendering/animation.h"
#include "rendering/animation_player.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("animation");
    if (!file.Write(data, size))
        return 0;
    std::unique_ptr<Animation> animation(Animation::Load(file.GetPath()));
    if (!animation)
        return 0;
    FUZZ_REQUIRE(animation->GetFrame(animation->GetFrameCount()) == nullptr);

    const float steps[] = {0.016f, 0.066f, 1.0f, 1e30f, 0.0f};
    for (bool loop : {true, false})
    {
        AnimationPlayer player;
        player.Play(animation.get(), loop);
        for (float dt : steps)
        {
            player.Update(dt);
            const std::string& name = player.GetImageName();
            bool known = animation->GetFrameCount() == 0 && name.empty();
            for (unsigned long i = 0; i < animation->GetFrameCount() && !known; ++i)
                known = animation->GetFrame(i)->imageName == name;
            FUZZ_REQUIRE(known);
            FUZZ_REQUIRE(!loop || !player.IsComplete());
        }
    }
    return 0;
}
