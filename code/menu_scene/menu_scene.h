#pragma once

class MenuSceneConfig;

// The animated backdrop behind the front-end screens, owned by the GUI
// root. For now it holds only its kind and draws nothing; the waving flag
// and its flying objects come with the backdrop itself.
class MenuScene
{
public:
    enum SceneType
    {
        SCENE_FRONTEND = 0,
        SCENE_VICTORY = 1
    };

    // The configuration is read only here. A kind other than the two is an
    // internal error.
    MenuScene(const MenuSceneConfig& config, SceneType type);
    ~MenuScene();

    void Update(float dt);
    void Render() const;

    SceneType GetSceneType() const;

private:
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    SceneType mType;
};
