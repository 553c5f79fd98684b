#include "menu_scene/menu_scene.h"

#include "menu_scene/menu_scene_config.h"
#include "utils/assert.h"

MenuScene::MenuScene(const MenuSceneConfig&, SceneType type)
    : mType(type)
{
    ASSERT(type == SCENE_FRONTEND || type == SCENE_VICTORY);
}

MenuScene::~MenuScene() = default;

void MenuScene::Update(float)
{
}

void MenuScene::Render() const
{
}

MenuScene::SceneType MenuScene::GetSceneType() const
{
    return mType;
}
