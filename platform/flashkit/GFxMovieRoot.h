#pragma once
#include "flashkit/GFxGlyphFont.h"
#include "flashkit/GFxMovieDef.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxStateBag.h"
#include "flashkit/GRenderer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GFxLog;

// The kit's movie view: the element tree of one running movie, its variables, timeline and the
// script runner. Paths name elements by their names joined with '.'; "$1" ... "$n" in a script's
// texts stand for the running function's arguments.
class GFxMovieRoot : public GFxMovieView
{
public:
    // A function calling functions stops at this depth with a report.
    static constexpr unsigned kMaxCallDepth = 16;
    // Actions one call from the host may run, whatever the functions do.
    static constexpr unsigned kMaxActionsPerCall = 65536;
    static constexpr unsigned kMaxMouseCursors = 4;

    explicit GFxMovieRoot(GFxMovieDef* def);

    GFxMovieDef* GetMovieDef() const override { return mDef.GetPtr(); }
    void SetState(GFxState::StateType type, GFxState* state) override { mStates.SetState(type, state); }
    GFxState* GetState(GFxState::StateType type) const override;

    float Advance(float deltaSeconds, unsigned catchUpFrames = 2) override;
    void Restart() override;
    void Display() override;
    void SetViewport(GViewport const& viewport) override { mViewport = viewport; }
    void GetViewport(GViewport* viewport) const override { *viewport = mViewport; }
    void SetViewScaleMode(ScaleModeType mode) override { mScaleMode = mode; }
    void SetMouseCursorCount(unsigned count) override;
    void SetBackgroundAlpha(float alpha) override { mBackgroundAlpha = alpha; }
    float GetBackgroundAlpha() const override { return mBackgroundAlpha; }
    void NotifyMouseState(float x, float y, unsigned buttons, unsigned mouseIndex = 0) override;
    HandleEventResult HandleEvent(GFxEvent const& event) override;
    bool HitTest(float x, float y, HitTestType type = HitTest_Shapes) override;
    bool Invoke(char const* name, GFxValue* result, GFxValue const* args, unsigned argCount) override;
    void SetExternalInterfaceRetVal(GFxValue const& value) override { mReturnValue = value; }
    bool GetVariable(GFxValue* out, char const* name) const override;
    bool GetText(char const* path, std::u16string& out) const override;
    bool GetVisible(char const* path) const override;

    // Whether the movie shows anything: true as soon as one top-level element is visible.
    bool ZK_AskIfMovieWillDisplay() const;
    ScaleModeType GetViewScaleMode() const { return mScaleMode; }
    unsigned GetMouseCursorCount() const { return mMouseCursorCount; }
    unsigned GetCurrentFrame() const { return mFrame; }
    bool HasFocus() const { return mFocused; }
    // Inspection: how many times the host has invoked the function of that name, found or not.
    unsigned GetInvokeCount(char const* name) const;

private:
    struct Node
    {
        GFxMovieElement const* element = nullptr;
        // The element's name, or the copy's when a script cloned it.
        std::string name;
        // What a cloned button passes to its functions.
        std::vector<GFxValue> buttonArgs;
        // The placement in the parent, the element's until a script changes it.
        float x = 0.0f;
        float y = 0.0f;
        float scale = 1.0f;
        float rotation = 0.0f;
        // The mouse whose position the element takes; -1 for none.
        int followMouse = -1;
        // A bitmap's image once a script replaced the movie's own (null: none shown).
        bool imageReplaced = false;
        GPtr<GImageInfoBase> image;
        bool visible = true;
        float alpha = 1.0f;
        std::string rawText;
        std::u16string text;
        bool textDirty = false;
        bool hover = false;
        bool down = false;
        int bitmapIndex = -1;
        std::vector<Node> children;
    };
    // The arguments of the running function.
    struct Frame
    {
        GFxValue const* args;
        unsigned count;
    };

    void Build(std::vector<Node>& nodes, std::vector<GFxMovieElement> const& elements, int& bitmapIndex);
    Node* Find(std::string_view path);
    Node const* Find(std::string_view path) const;
    // "$n" becomes the argument, "${name}" the variable's value, with XML's special characters
    // written as entities when forXml.
    std::string Expand(std::string const& text, Frame const& frame, bool forXml = false) const;
    bool MakeValue(GFxMovieArgument const& argument, Frame const& frame, GFxValue& out, std::string& why,
                   bool forXml = false) const;

    bool RunFunction(std::string const& name, Frame const& frame, unsigned depth, GFxValue* result);
    // False when the function is to stop (a return, or the call was stopped).
    bool RunAction(GFxMovieAction const& action, Frame const& frame, unsigned depth, GFxValue* result);
    void CallGame(GFxMovieAction const& action, Frame const& frame);
    void GotoLabel(std::string const& label, unsigned depth);
    void RunFrameLabels(unsigned depth);
    void BeginCall();
    void SetVariable(std::string const& name, std::string const& value);
    std::string const* FindVariable(std::string const& name) const;
    // The copy goes to the clip's end; elements' pointers are collected again, a press under way
    // is dropped.
    void CloneElement(std::string const& source, GFxMovieAction const& action, Frame const& frame);
    void CollectFollowers(std::vector<Node>& nodes);
    static unsigned CountNodes(std::vector<Node> const& nodes);
    void CollectBoundTexts(std::vector<Node>& nodes);
    void MarkBoundTexts(std::string const& variable);
    void FlushTexts(std::vector<Node>& nodes);
    void FlushTexts();

    static GMatrix2D PlacementOf(Node const& node);
    void ChangeElement(Node& node, GFxMovieAction const& action, Frame const& frame, std::string const& first);
    void SetImage(Node& node, std::string const& name);
    GImageInfoBase* LoadURLImage(std::string const& url);
    GImageInfoBase* CreateFileImage(Node const& node, std::string const& name);
    void MoveFollowers(unsigned mouseIndex, float stageX, float stageY);

    bool ToStage(float viewportX, float viewportY, float& stageX, float& stageY) const;
    Node* HitButton(std::vector<Node>& nodes, GMatrix2D const& parent, float x, float y);
    bool HitShape(std::vector<Node> const& nodes, GMatrix2D const& parent, float x, float y) const;
    void HandleMouse(GFxMouseEvent const& event);
    void ClearHover(std::vector<Node>& nodes);
    void Draw(GRenderer& renderer, std::vector<Node> const& nodes, GMatrix2D const& parent, float alpha);
    void DrawQuad(GRenderer& renderer, float width, float height);
    void DrawText(GRenderer& renderer, Node const& node, GMatrix2D const& matrix);
    // The text's lines, wrapped at spaces to the box's width when the field wraps.
    void LayOutLines(GFxGlyphFont const& font, GFxMovieElement const& element, std::u16string const& text,
                     float scale);
    // The next line of the text being laid out, emptied.
    std::u16string& NextLine();
    GFxGlyphFont::Glyph const* GlyphOf(GFxGlyphFont const& font, char16_t code);

    GFxLog* Log() const;
    // Reports once per distinct text (the kind and the name together).
    void ReportOnce(char const* format, std::string const& name);
    void Report(char const* format, std::string const& name);

    GPtr<GFxMovieDef> mDef;
    GFxStateBag mStates;
    std::vector<Node> mNodes;
    std::vector<GFxMovieVariable> mVariables;
    // The text fields that show a variable, so setting one does not walk the tree.
    std::vector<Node*> mBoundTexts;
    // The elements that follow a mouse.
    std::vector<Node*> mFollowers;
    std::vector<std::string> mReported;
    GViewport mViewport;
    ScaleModeType mScaleMode = SM_NoScale;
    unsigned mMouseCursorCount = 1;
    float mBackgroundAlpha = 1.0f;
    float mTime = 0.0f;
    unsigned mFrame = 0;
    bool mPlaying = true;
    bool mStarted = false;
    bool mTextsDirty = true;
    bool mFocused = false;
    bool mCallStopped = false;
    unsigned mActionsRun = 0;
    GFxValue mReturnValue;
    Node* mPressed[kMaxMouseCursors] = {};
    std::int16_t mQuad[8] = {};
    std::uint16_t mQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    // Reused by every text drawn, so a frame of unchanged text takes no memory.
    std::vector<GRenderer::BitmapDesc> mGlyphQuads;
    std::vector<std::u16string> mTextLines;
    std::size_t mLineCount = 0;
    // Per function name; a name takes memory only on its first call.
    std::vector<std::pair<std::string, unsigned>> mInvokeCounts;
};
