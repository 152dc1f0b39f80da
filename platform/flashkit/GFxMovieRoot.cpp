/*
 * Plays one loaded movie: builds a tree of live nodes over the definition's element data, runs the
 * movie's actions and draws the result. Control enters through Advance, Invoke and HandleEvent;
 * each resets the action budget with BeginCall, runs functions through RunFunction and RunAction,
 * and ends by flushing changed texts. Actions change nodes and variables, and reach the game
 * through the external interface state. Display draws the same tree that the hit tests walk, with
 * the same matrices. Lists of raw node pointers serve bound texts, mouse followers and pressed
 * buttons, so whatever moves nodes must rebuild or clear them.
 */
#include "flashkit/GFxMovieRoot.h"

#include "flashkit/GFxExternalInterface.h"
#include "flashkit/GFxLog.h"
#include "flashkit/GFxRenderConfig.h"
#include "flashkit/GFxFontLib.h"
#include "flashkit/GFxImageCreator.h"
#include "flashkit/GFxImageLoader.h"
#include "flashkit/GFxURLBuilder.h"
#include "flashkit/GFxText.h"
#include "flashkit/GFxTranslator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// What the game's calls need: the least argument count and the kinds of the leading arguments
// (S string, N number, W string or wide string, . any). Other methods pass as they are.
struct GFxMovieRootGameCall
{
    char const* name;
    unsigned minArguments;
    // One letter for each checked argument, ended by the string's terminator. It must not be
    // longer than minArguments: CallGame compares the count first and then reads one value per
    // letter, so a longer string would read past the arguments.
    char const* kinds;
};
// For example, sendDirectedGameMessage with a string and a number passes, while two strings are
// refused because the second letter is N. Arguments beyond the letters are not checked.
constexpr GFxMovieRootGameCall kGFxMovieRootGameCalls[] = {
    {"sendGameMessage", 1, "S"},
    {"sendDirectedGameMessage", 2, "SN"},
    {"SendGameMessageWithPropertyData", 2, "S."},
    {"getGameData", 2, "WW"},
    {"closeMe", 0, ""},
    {"sendCloseMeRequest", 0, ""},
};

bool GFxMovieRootKindFits(char kind, GFxValue const& value)
{
    switch (kind)
    {
    case 'S':
        return value.IsString();
    case 'N':
        return value.IsNumber();
    case 'W':
        return value.IsString() || value.IsStringW();
    default:
        return true;
    }
}
} // namespace

// The definition's states are inherited before Restart builds the nodes. The nodes point into the
// definition's element data, so that data must stay in place for as long as this object uses them.
GFxMovieRoot::GFxMovieRoot(GFxMovieDef* def) : mDef(def)
{
    mStates.InheritFrom(def->GetStates());
    Restart();
}

GFxState* GFxMovieRoot::GetState(GFxState::StateType type) const
{
    return mStates.GetState(type);
}

// Puts the movie back to its first frame with the file's variables. The invoke counts and the list
// of reports already made are left alone, so a message given once is not given again after a
// restart.
void GFxMovieRoot::Restart()
{
    GFxMovieData const& data = mDef->GetData();
    // Emptied first because Build resizes the vector: nodes left in it would keep their old scale,
    // hover state or replaced image.
    mNodes.clear();
    int bitmapIndex = 0;
    Build(mNodes, data.elements, bitmapIndex);
    mBoundTexts.clear();
    mFollowers.clear();
    // Pointers into the tree are collected only after Build has finished, when no vector in it
    // grows any more.
    CollectBoundTexts(mNodes);
    mVariables = data.variables;
    mTime = 0.0f;
    mFrame = 0;
    mPlaying = true;
    // The first frame's label functions do not run here but in the next Advance, which sees this
    // flag.
    mStarted = false;
    mTextsDirty = true;
    std::fill(std::begin(mPressed), std::end(mPressed), nullptr);
}

// Makes one node per element, level by level. bitmapIndex is shared by the whole recursion, so
// bitmaps are numbered depth first: a bitmap, a clip holding a bitmap, and another bitmap get 0, 1
// and 2. Draw passes that number to the definition's GetBitmapImage, so the walking order matters.
void GFxMovieRoot::Build(std::vector<Node>& nodes, std::vector<GFxMovieElement> const& elements, int& bitmapIndex)
{
    nodes.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        GFxMovieElement const& element = elements[i];
        Node& node = nodes[i];
        node.element = &element;
        node.name = element.name;
        node.x = element.x;
        node.y = element.y;
        node.visible = element.visible;
        // The byte 0 to 255 becomes a factor from 0 to 1, which Draw multiplies with the alpha of
        // the parents.
        node.alpha = element.alpha / 255.0f;
        node.rawText = element.text;
        node.textDirty = element.kind == GFxMovieElement::Kind_Text;
        if (element.kind == GFxMovieElement::Kind_Bitmap)
        {
            node.bitmapIndex = bitmapIndex++;
        }
        Build(node.children, element.children, bitmapIndex);
    }
}

// The limit matters to HandleMouse, which uses a mouse index below this count directly as an index
// into mPressed.
void GFxMovieRoot::SetMouseCursorCount(unsigned count)
{
    mMouseCursorCount = std::min(count, kMaxMouseCursors);
}

// Walks a dotted path one level per name: "menu.ok" looks for "menu" at the top and then for "ok"
// among its children. With equal names the first sibling wins, and the search does not go back to
// try a later one. The pointer goes stale when CloneElement adds a node.
GFxMovieRoot::Node const* GFxMovieRoot::Find(std::string_view path) const
{
    std::vector<Node> const* level = &mNodes;
    Node const* found = nullptr;
    while (true)
    {
        std::size_t const dot = path.find('.');
        std::string_view const name = path.substr(0, dot);
        found = nullptr;
        for (Node const& node : *level)
        {
            if (node.name == name)
            {
                found = &node;
                break;
            }
        }
        if (found == nullptr || dot == std::string_view::npos)
        {
            return found;
        }
        level = &found->children;
        path.remove_prefix(dot + 1);
    }
}

GFxMovieRoot::Node* GFxMovieRoot::Find(std::string_view path)
{
    return const_cast<Node*>(static_cast<GFxMovieRoot const*>(this)->Find(path));
}

// Replaces "${name}" by a variable's value and "$1" to "$99" by the call's arguments. Unknown
// variables and arguments beyond the count become nothing. What is put in is not scanned again, so
// a value containing "$1" stays as it is.
std::string GFxMovieRoot::Expand(std::string const& text, Frame const& frame, bool forXml) const
{
    if (text.find('$') == std::string::npos)
    {
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Without a closing brace this is npos, and the "$" is then copied as plain text further
        // down.
        std::size_t const close = text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{'
                                      ? text.find('}', i + 2)
                                      : std::string::npos;
        if (close != std::string::npos)
        {
            std::string const* const value = FindVariable(text.substr(i + 2, close - i - 2));
            for (char const c : value != nullptr ? *value : std::string())
            {
                // For XML the five special characters are written as entities, so a variable's
                // value cannot end an attribute or open a tag in the message it is put into.
                out += !forXml ? std::string(1, c)
                       : c == '&' ? "&amp;"
                       : c == '<' ? "&lt;"
                       : c == '>' ? "&gt;"
                       : c == '"' ? "&quot;"
                       : c == '\'' ? "&apos;"
                                   : std::string(1, c);
            }
            i = close;
            continue;
        }
        // A "$" not followed by 1 to 9 is ordinary text, so "$0" and a "$" at the end stay as
        // written.
        if (text[i] != '$' || i + 1 >= text.size() || text[i + 1] < '1' || text[i + 1] > '9')
        {
            out.push_back(text[i]);
            continue;
        }
        unsigned index = 0;
        std::size_t j = i + 1;
        // At most two digits are taken: "$123" is argument 12 followed by the character "3".
        while (j < text.size() && j < i + 3 && text[j] >= '0' && text[j] <= '9')
        {
            index = index * 10 + static_cast<unsigned>(text[j] - '0');
            ++j;
        }
        if (index >= 1 && index <= frame.count)
        {
            out += frame.args[index - 1].ToText();
        }
        // The loop's own increment then moves on to the first character after the digits.
        i = j - 1;
    }
    return out;
}

// Turns one written argument into a value of its declared kind. On false, why holds the reason and
// the callers drop the action or use an undefined result. CallGame is the caller that asks for XML
// escaping.
bool GFxMovieRoot::MakeValue(GFxMovieArgument const& argument, Frame const& frame, GFxValue& out,
                             std::string& why, bool forXml) const
{
    // A lone "$n" passes the argument itself, whatever its kind.
    std::string const& text = argument.text;
    if (text.size() >= 2 && text[0] == '$' && text.find_first_not_of("0123456789", 1) == std::string::npos &&
        text.size() <= 3)
    {
        unsigned const index = static_cast<unsigned>(std::atoi(text.c_str() + 1));
        // An index beyond the arguments falls through to Expand, which gives an empty text: a
        // number or boolean is then refused, while a string is passed empty.
        if (index >= 1 && index <= frame.count)
        {
            out = frame.args[index - 1];
            return true;
        }
    }
    std::string const expanded = Expand(text, frame, forXml);
    switch (argument.kind)
    {
    case GFxMovieArgument::Kind_Number:
    {
        char* end = nullptr;
        double const number = std::strtod(expanded.c_str(), &end);
        // The whole text must be a finite number. "12" passes; "12px" stops before the end, and
        // "1e999" overflows to infinity, so both are refused.
        if (expanded.empty() || end == nullptr || *end != '\0' || !std::isfinite(number))
        {
            why = "\"" + expanded + "\" is no number";
            return false;
        }
        out.SetNumber(number);
        return true;
    }
    case GFxMovieArgument::Kind_Bool:
        if (expanded != "true" && expanded != "false")
        {
            why = "\"" + expanded + "\" is no boolean";
            return false;
        }
        out.SetBoolean(expanded == "true");
        return true;
    case GFxMovieArgument::Kind_WideString:
        out.SetStringW(GFxText::ToUTF16(expanded).c_str());
        return true;
    default:
        out.SetString(expanded.c_str());
        return true;
    }
}

// Starts a new budget for one entry from the host. Nested functions share it and must not call
// this, or a loop of functions calling each other would never use the budget up.
void GFxMovieRoot::BeginCall()
{
    mCallStopped = false;
    mActionsRun = 0;
}

// Runs the actions of the first function with that name. The return value tells only whether the
// function exists: a call stopped by a limit still gives true. result is written only by a Return
// action and may be null.
bool GFxMovieRoot::RunFunction(std::string const& name, Frame const& frame, unsigned depth, GFxValue* result)
{
    GFxMovieFunction const* function = nullptr;
    for (GFxMovieFunction const& candidate : mDef->GetData().functions)
    {
        if (candidate.name == name)
        {
            function = &candidate;
            break;
        }
    }
    if (function == nullptr)
    {
        ReportOnce("GFx: %s: no function of that name\n", name);
        return false;
    }
    // Every nested call and label jump passes depth + 1, so a function that calls itself ends here
    // instead of exhausting the native stack.
    if (depth >= kMaxCallDepth)
    {
        Report("GFx: %s: calls nested too deep; the call is stopped\n", name);
        mCallStopped = true;
        return true;
    }
    for (GFxMovieAction const& action : function->actions)
    {
        // The flag is tested before each action, so once a limit is hit in an inner function all
        // the outer ones end too. A false from RunAction without the flag ends only this function.
        if (mCallStopped || !RunAction(action, frame, depth, result))
        {
            break;
        }
    }
    return true;
}

// Carries out one action. False means that the function must end, either by Return or by the
// action limit; an action that fails in another way is skipped and the function goes on.
bool GFxMovieRoot::RunAction(GFxMovieAction const& action, Frame const& frame, unsigned depth, GFxValue* result)
{
    // Counted over all functions of the entry, which bounds wide call trees that stay within the
    // depth limit.
    if (++mActionsRun > kMaxActionsPerCall)
    {
        Report("GFx: %s: too many actions in one call; the call is stopped\n", action.target);
        mCallStopped = true;
        return false;
    }
    std::string const target = Expand(action.target, frame);
    std::string const first = action.arguments.empty() ? std::string() : Expand(action.arguments[0].text, frame);
    switch (action.op)
    {
    case GFxMovieAction::Op_SetVariable:
        SetVariable(target, first);
        break;
    case GFxMovieAction::Op_SetText:
        if (Node* node = Find(target); node != nullptr && node->element->kind == GFxMovieElement::Kind_Text)
        {
            // Only the raw text changes here. If the field is bound to a variable that exists,
            // FlushTexts shows the variable's value and not this text.
            node->rawText = first;
            node->textDirty = true;
            mTextsDirty = true;
        }
        else
        {
            ReportOnce("GFx: %s: no text field of that name\n", target);
        }
        break;
    case GFxMovieAction::Op_Show:
    case GFxMovieAction::Op_Hide:
    case GFxMovieAction::Op_SetAlpha:
    case GFxMovieAction::Op_SetImage:
    case GFxMovieAction::Op_FollowMouse:
    case GFxMovieAction::Op_SetScale:
    case GFxMovieAction::Op_SetRotation:
        if (Node* node = Find(target))
        {
            ChangeElement(*node, action, frame, first);
        }
        else
        {
            ReportOnce("GFx: %s: no element of that name\n", target);
        }
        break;
    case GFxMovieAction::Op_GotoLabel:
        GotoLabel(target, depth);
        break;
    case GFxMovieAction::Op_CloneElement:
        CloneElement(target, action, frame);
        break;
    case GFxMovieAction::Op_AppendVariable:
    {
        std::string const* const value = FindVariable(target);
        std::string const joined = (value != nullptr ? *value : std::string()) + first;
        // The size is tested on the joined copy, so a variable that would grow too long keeps its
        // old value whole instead of being cut.
        if (joined.size() > GFxMovieData::kMaxStringBytes)
        {
            ReportOnce("GFx: %s: the variable is full; nothing is added\n", target);
            break;
        }
        SetVariable(target, joined);
        break;
    }
    case GFxMovieAction::Op_TrimVariable:
        if (std::string const* const value = FindVariable(target); value != nullptr && !value->empty())
        {
            // The last UTF-8 character: its continuation bytes, then its lead byte.
            std::size_t end = value->size() - 1;
            while (end > 0 && (static_cast<unsigned char>((*value)[end]) & 0xC0) == 0x80)
            {
                --end;
            }
            // For "aé", the bytes 61 C3 A9, end starts at A9, steps back to C3 and stops at 1,
            // leaving "a". substr makes a new string, so writing it over the variable it came from
            // does no harm.
            SetVariable(target, value->substr(0, end));
        }
        break;
    case GFxMovieAction::Op_CallGame:
        CallGame(action, frame);
        break;
    case GFxMovieAction::Op_CallFunction:
    {
        // Frame holds only a pointer to these values, so the vector has to live until RunFunction
        // returns.
        std::vector<GFxValue> values(action.arguments.size());
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            std::string why;
            if (!MakeValue(action.arguments[i], frame, values[i], why))
            {
                Report("GFx: %s: argument refused: %s\n", target + " (" + why + ")");
                return true;
            }
        }
        // The inner call gets no result pointer: a Return inside it cannot overwrite the value
        // meant for the host.
        RunFunction(target, Frame{values.data(), static_cast<unsigned>(values.size())}, depth + 1, nullptr);
        break;
    }
    case GFxMovieAction::Op_Return:
        if (result != nullptr && !action.arguments.empty())
        {
            std::string why;
            if (!MakeValue(action.arguments[0], frame, *result, why))
            {
                // A value that cannot be made must not leave something half set for the host to
                // read.
                result->SetUndefined();
            }
        }
        return false;
    case GFxMovieAction::Op_Stop:
        mPlaying = false;
        break;
    case GFxMovieAction::Op_Count:
        break;
    }
    return true;
}

// Applies the actions that alter one element's look or place. first is the expanded first
// argument; text that is no number counts as 0.
void GFxMovieRoot::ChangeElement(Node& node, GFxMovieAction const& action, Frame const& frame, std::string const& first)
{
    float const number = static_cast<float>(std::atof(first.c_str()));
    switch (action.op)
    {
    case GFxMovieAction::Op_SetAlpha:
    {
        float const over = action.arguments.size() > 1
                               ? static_cast<float>(std::atof(Expand(action.arguments[1].text, frame).c_str()))
                               : 1.0f;
        // The second argument is the full amount: 30 over 120 gives 0.25. A full amount of zero or
        // less hides the element instead of dividing by it.
        node.alpha = over > 0.0f ? std::clamp(number / over, 0.0f, 1.0f) : 0.0f;
        break;
    }
    case GFxMovieAction::Op_SetImage:
        SetImage(node, first);
        break;
    case GFxMovieAction::Op_FollowMouse:
        // A negative index ends the following: the node may stay in mFollowers, but no cursor
        // matches it.
        node.followMouse = static_cast<int>(number);
        if (std::find(mFollowers.begin(), mFollowers.end(), &node) == mFollowers.end())
        {
            mFollowers.push_back(&node);
        }
        break;
    case GFxMovieAction::Op_SetScale:
        // This factor comes on top of the element's own scale in PlacementOf, so 1 restores the
        // size the file gives.
        node.scale = std::isfinite(number) ? number : 1.0f;
        break;
    case GFxMovieAction::Op_SetRotation:
        // Kept within one turn with its sign: 450 becomes 90 and -450 becomes -90.
        node.rotation = std::isfinite(number) ? std::fmod(number, 360.0f) : 0.0f;
        break;
    default:
        node.visible = action.op == GFxMovieAction::Op_Show;
        break;
    }
}

// The image is made as the movie's own bitmaps are ("img:" URLs by the host's image loader, files
// by its image creator), but one that cannot be made leaves the image shown as it was; an empty
// name shows none.
void GFxMovieRoot::SetImage(Node& node, std::string const& name)
{
    if (node.element->kind != GFxMovieElement::Kind_Bitmap)
    {
        ReportOnce("GFx: %s: not a bitmap\n", node.element->name);
        return;
    }
    if (name.empty())
    {
        // This flag tells "replaced by nothing" from "never replaced". Without it Draw would take
        // the null image as a reason to show the movie's own bitmap again.
        node.imageReplaced = true;
        node.image = GPtr<GImageInfoBase>();
        return;
    }
    GImageInfoBase* const image = name.rfind("img:", 0) == 0 ? LoadURLImage(name) : CreateFileImage(node, name);
    if (image == nullptr)
    {
        Report("GFx: image \"%s\" cannot be made; the bitmap keeps its image\n", name);
        return;
    }
    node.imageReplaced = true;
    node.image = GPtr<GImageInfoBase>::Adopt(image);
}

GImageInfoBase* GFxMovieRoot::LoadURLImage(std::string const& url)
{
    auto* const loader = mStates.Get<GFxImageLoader>(GFxState::State_ImageLoader);
    return loader != nullptr ? loader->LoadImage(url.c_str()) : nullptr;
}

// Resolves the name against the folder of the movie file. The host's URL builder is used where one
// is set, otherwise a default one.
GImageInfoBase* GFxMovieRoot::CreateFileImage(Node const& node, std::string const& name)
{
    std::string const movie = mDef->GetFileURL();
    std::size_t const slash = movie.find_last_of("/\\");
    GFxURLBuilder::LocationInfo location;
    location.Use = GFxURLBuilder::File_ImageImport;
    location.FileName = name;
    // The slash is kept: "ui/hud/main.zuim" gives "ui/hud/". A movie without a folder gives an
    // empty parent path.
    location.ParentPath = slash == std::string::npos ? std::string() : movie.substr(0, slash + 1);
    std::string url;
    if (auto* const builder = mStates.Get<GFxURLBuilder>(GFxState::State_URLBuilder))
    {
        builder->BuildURL(&url, location);
    }
    else
    {
        GFxURLBuilder().BuildURL(&url, location);
    }
    auto* const creator = mStates.Get<GFxImageCreator>(GFxState::State_ImageCreator);
    GFxImageCreator::ImageCreateInfo info;
    info.Type = GFxImageCreator::Input_File;
    // Only a pointer is passed, so url must not change or go out of scope before CreateImage has
    // returned.
    info.pFileName = url.c_str();
    info.TargetWidth = static_cast<int>(node.element->width);
    info.TargetHeight = static_cast<int>(node.element->height);
    // SetImage relies on getting null for an image that cannot be made, so that it can keep the
    // one shown.
    info.StandInForMissing = false;
    return creator != nullptr ? creator->CreateImage(info) : nullptr;
}

void GFxMovieRoot::MoveFollowers(unsigned mouseIndex, float stageX, float stageY)
{
    for (Node* node : mFollowers)
    {
        if (node->followMouse == static_cast<int>(mouseIndex))
        {
            node->x = stageX;
            node->y = stageY;
        }
    }
}

// The node's matrix within its parent. Draw, HitShape and HitButton all use it, which keeps the
// clickable area on the drawn one.
GMatrix2D GFxMovieRoot::PlacementOf(Node const& node)
{
    GFxMovieElement const& element = *node.element;
    return GMatrix2D::Placement(node.x, node.y, element.scaleX * node.scale, element.scaleY * node.scale, node.rotation);
}

// Sends one call to the game's external interface. Every argument is made and checked before the
// handler sees anything, so a refused call has no effect on the game.
void GFxMovieRoot::CallGame(GFxMovieAction const& action, Frame const& frame)
{
    std::string const method = Expand(action.target, frame);
    std::vector<GFxValue> values(action.arguments.size());
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        std::string why;
        if (!MakeValue(action.arguments[i], frame, values[i], why, true))
        {
            Report("GFx: call to the game refused: %s\n", method + ": " + why);
            return;
        }
    }
    for (GFxMovieRootGameCall const& call : kGFxMovieRootGameCalls)
    {
        if (method != call.name)
        {
            continue;
        }
        bool fits = values.size() >= call.minArguments;
        // The count is tested first, which keeps values[i] within the vector.
        for (std::size_t i = 0; fits && call.kinds[i] != '\0'; ++i)
        {
            fits = GFxMovieRootKindFits(call.kinds[i], values[i]);
        }
        if (!fits)
        {
            Report("GFx: call to the game refused: %s\n", method + ": wrong argument count or kind");
            return;
        }
    }
    auto* const handler = mStates.Get<GFxExternalInterface>(GFxState::State_ExternalInterface);
    // Cleared before the call, so a handler that returns nothing does not leave an earlier call's
    // answer for the result variable.
    mReturnValue.SetUndefined();
    if (handler == nullptr)
    {
        ReportOnce("GFx: %s: the game takes no calls\n", method);
        return;
    }
    handler->Callback(this, method.c_str(), values.data(), static_cast<unsigned>(values.size()));
    if (!action.result.empty())
    {
        SetVariable(Expand(action.result, frame), mReturnValue.ToText());
    }
}

// Jumps to the first label of that name and resumes playing, even after a Stop. Only that label's
// function runs, not those of other labels on the same frame.
void GFxMovieRoot::GotoLabel(std::string const& label, unsigned depth)
{
    for (GFxMovieLabel const& candidate : mDef->GetData().labels)
    {
        if (candidate.name == label)
        {
            // Set before the function runs, so a further jump made inside that function is the one
            // that lasts.
            mFrame = candidate.frame;
            mPlaying = true;
            if (!candidate.function.empty())
            {
                RunFunction(candidate.function, Frame{nullptr, 0}, depth + 1, nullptr);
            }
            return;
        }
    }
    ReportOnce("GFx: %s: no frame label of that name\n", label);
}

void GFxMovieRoot::RunFrameLabels(unsigned depth)
{
    // Copied because a label's function may jump elsewhere. The loop still finishes the labels of
    // the frame it began with and does not pick up those of the new one.
    unsigned const frame = mFrame;
    for (GFxMovieLabel const& label : mDef->GetData().labels)
    {
        if (label.frame == frame && !label.function.empty() && !mCallStopped)
        {
            RunFunction(label.function, Frame{nullptr, 0}, depth, nullptr);
        }
    }
}

// Sets or adds a variable and marks the texts bound to it. Adding one can move the whole list, so
// a pointer from FindVariable must not be used after this call.
void GFxMovieRoot::SetVariable(std::string const& name, std::string const& value)
{
    auto found = std::find_if(mVariables.begin(), mVariables.end(),
                              [&name](GFxMovieVariable const& variable) { return variable.name == name; });
    if (found == mVariables.end())
    {
        mVariables.push_back(GFxMovieVariable{name, value});
    }
    else
    {
        found->value = value;
    }
    MarkBoundTexts(name);
}

std::string const* GFxMovieRoot::FindVariable(std::string const& name) const
{
    for (GFxMovieVariable const& variable : mVariables)
    {
        if (variable.name == name)
        {
            return &variable.value;
        }
    }
    return nullptr;
}

// Copies an element with its children into a clip. The arguments are the parent's path, the new
// name, x and y; anything after these goes to the copy's buttons as the arguments of their
// functions.
void GFxMovieRoot::CloneElement(std::string const& source, GFxMovieAction const& action, Frame const& frame)
{
    std::vector<GFxValue> values(action.arguments.size());
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        std::string why;
        if (!MakeValue(action.arguments[i], frame, values[i], why))
        {
            Report("GFx: %s: argument refused: %s\n", source + " (" + why + ")");
            return;
        }
    }
    std::string const parentPath = values.size() >= 4 ? values[0].ToText() : std::string();
    std::string const name = values.size() >= 4 ? values[1].ToText() : std::string();
    std::string const copyPath = source + " as " + parentPath + "." + name;
    Node const* const original = Find(source);
    Node* const parent = Find(parentPath);
    // With fewer than four arguments the name is empty, and the test ends there before values[2]
    // and values[3] are read.
    if (original == nullptr || parent == nullptr || parent->element->kind != GFxMovieElement::Kind_Clip ||
        name.empty() || name.find('.') != std::string::npos || !values[2].IsNumber() || !values[3].IsNumber())
    {
        ReportOnce("GFx: %s: no copy made: a template, a clip, a name without '.' and a position are needed\n",
                   copyPath);
        return;
    }
    bool const taken = std::any_of(parent->children.begin(), parent->children.end(),
                                   [&name](Node const& child) { return child.name == name; });
    // The count covers the whole tree, the copy itself and everything below its source. With a
    // limit of 100, 95 nodes and a source with 5 descendants make 101, so no copy is made.
    if (taken || CountNodes(mNodes) + 1 + CountNodes(original->children) > GFxMovieData::kMaxElements)
    {
        ReportOnce("GFx: %s: no copy made: the name is taken or the movie is full\n", copyPath);
        return;
    }
    // A full copy is taken before the parent's children grow, since the source may be one of those
    // children and move. The copy shares the element data, so its kind, size and colours remain
    // those of the source.
    Node copy = *original;
    copy.name = name;
    copy.x = static_cast<float>(values[2].GetNumber());
    copy.y = static_cast<float>(values[3].GetNumber());
    // A template can therefore be kept hidden in the movie and still give visible copies.
    copy.visible = true;
    std::vector<GFxValue> const buttonArgs(values.begin() + 4, values.end());
    // The lambda receives itself as an argument so that it can recurse through the children. The
    // copy must not inherit a hover or pressed state from its source.
    auto const prepare = [&buttonArgs](auto const& self, Node& node) -> void
    {
        node.textDirty = node.element->kind == GFxMovieElement::Kind_Text;
        node.hover = false;
        node.down = false;
        if (node.element->kind == GFxMovieElement::Kind_Button)
        {
            node.buttonArgs = buttonArgs;
        }
        for (Node& child : node.children)
        {
            self(self, child);
        }
    };
    prepare(prepare, copy);
    parent->children.push_back(std::move(copy));
    mTextsDirty = true;
    // push_back may have moved nodes, so all kept pointers are renewed. Followers are found again
    // by their index, which also enters copies of a follower; presses cannot be found again and
    // are dropped.
    mBoundTexts.clear();
    CollectBoundTexts(mNodes);
    mFollowers.clear();
    CollectFollowers(mNodes);
    std::fill(std::begin(mPressed), std::end(mPressed), nullptr);
}

void GFxMovieRoot::CollectFollowers(std::vector<Node>& nodes)
{
    for (Node& node : nodes)
    {
        if (node.followMouse >= 0)
        {
            mFollowers.push_back(&node);
        }
        CollectFollowers(node.children);
    }
}

unsigned GFxMovieRoot::CountNodes(std::vector<Node> const& nodes)
{
    unsigned count = 0;
    for (Node const& node : nodes)
    {
        count += 1 + CountNodes(node.children);
    }
    return count;
}

// Gathers the text fields bound to a variable, so that setting one need not walk the whole tree.
void GFxMovieRoot::CollectBoundTexts(std::vector<Node>& nodes)
{
    for (Node& node : nodes)
    {
        if (node.element->kind == GFxMovieElement::Kind_Text && !node.element->variable.empty())
        {
            mBoundTexts.push_back(&node);
        }
        CollectBoundTexts(node.children);
    }
}

// Only marks the fields. A variable set ten times in one call is therefore converted and
// translated once, at the next flush.
void GFxMovieRoot::MarkBoundTexts(std::string const& variable)
{
    for (Node* node : mBoundTexts)
    {
        if (node->element->variable == variable)
        {
            node->textDirty = true;
            mTextsDirty = true;
        }
    }
}

void GFxMovieRoot::FlushTexts(std::vector<Node>& nodes)
{
    auto* const translator = mStates.Get<GFxTranslator>(GFxState::State_Translator);
    for (Node& node : nodes)
    {
        if (node.textDirty)
        {
            node.textDirty = false;
            // Declared outside the expression below because source may refer to text that this
            // value holds.
            GFxValue bound;
            // A bound variable takes precedence once it exists; until then the field shows its raw
            // text.
            std::string const& source =
                !node.element->variable.empty() && GetVariable(&bound, node.element->variable.c_str())
                    ? bound.GetString()
                    : node.rawText;
            node.text = GFxText::ToUTF16(source);
            GFxWStringBuffer translated;
            if (translator != nullptr && translator->Translate(&translated, node.text.c_str()))
            {
                node.text = translated.GetString();
            }
        }
        FlushTexts(node.children);
    }
}

void GFxMovieRoot::FlushTexts()
{
    if (mTextsDirty)
    {
        mTextsDirty = false;
        FlushTexts(mNodes);
    }
}

// Moves the movie on by whole frames and returns the seconds left until the next one. At 30 frames
// per second a step of 0.05 s plays one frame and returns about 0.017.
float GFxMovieRoot::Advance(float deltaSeconds, unsigned catchUpFrames)
{
    // Called once for the whole step, so all frames caught up here share one action budget.
    BeginCall();
    float const frameTime = 1.0f / static_cast<float>(mDef->GetData().frameRate);
    if (!mStarted)
    {
        mStarted = true;
        RunFrameLabels(0);
    }
    mTime += std::max(deltaSeconds, 0.0f);
    unsigned frames = 0;
    // One frame is always allowed, plus catchUpFrames more: with 2, at most three frames run
    // however long the step was.
    while (mTime >= frameTime && frames <= catchUpFrames)
    {
        mTime -= frameTime;
        ++frames;
        if (mPlaying && mFrame + 1 < mDef->GetData().frameCount)
        {
            ++mFrame;
            RunFrameLabels(0);
        }
        else
        {
            mPlaying = false;
        }
    }
    // Time beyond the allowed frames is dropped. Otherwise one long pause would leave the movie
    // running fast for many steps afterwards.
    if (mTime >= frameTime)
    {
        mTime = 0.0f;
    }
    FlushTexts();
    return frameTime - mTime;
}

// Runs a function for the host and returns whether it exists. The call is counted by name even if
// it does not. result is undefined unless the function returns a value, and a null args counts as
// no arguments.
bool GFxMovieRoot::Invoke(char const* name, GFxValue* result, GFxValue const* args, unsigned argCount)
{
    std::string_view const called = name != nullptr ? name : "";
    auto const counted = std::ranges::find(mInvokeCounts, called,
                                           [](auto const& entry) { return std::string_view(entry.first); });
    if (counted != mInvokeCounts.end())
    {
        ++counted->second;
    }
    else
    {
        mInvokeCounts.emplace_back(std::string(called), 1u);
    }
    BeginCall();
    if (result != nullptr)
    {
        result->SetUndefined();
    }
    bool const found = RunFunction(name != nullptr ? name : "", Frame{args, args != nullptr ? argCount : 0}, 0, result);
    // Flushed before returning, so that GetText already gives the text this call has set.
    FlushTexts();
    return found;
}

unsigned GFxMovieRoot::GetInvokeCount(char const* name) const
{
    std::string_view const wanted = name != nullptr ? name : "";
    auto const counted = std::ranges::find(mInvokeCounts, wanted,
                                           [](auto const& entry) { return std::string_view(entry.first); });
    return counted != mInvokeCounts.end() ? counted->second : 0u;
}

bool GFxMovieRoot::GetVariable(GFxValue* out, char const* name) const
{
    std::string const* const value = FindVariable(name);
    if (value == nullptr)
    {
        return false;
    }
    out->SetString(value->c_str());
    return true;
}

// Gives the text as last flushed, after variable and translation. A change made by an action still
// running, such as one that has just called the game, is not in it yet.
bool GFxMovieRoot::GetText(char const* path, std::u16string& out) const
{
    Node const* const node = Find(path);
    if (node == nullptr || node->element->kind != GFxMovieElement::Kind_Text)
    {
        return false;
    }
    out = node->text;
    return true;
}

// Looks at the element's own flag only: a visible element in a hidden clip still gives true.
bool GFxMovieRoot::GetVisible(char const* path) const
{
    Node const* const node = Find(path);
    return node != nullptr && node->visible;
}

bool GFxMovieRoot::ZK_AskIfMovieWillDisplay() const
{
    return std::any_of(mNodes.begin(), mNodes.end(), [](Node const& node) { return node.visible; });
}

// Scales a point in viewport pixels to the movie's own units: with a viewport 1920 wide and a
// movie 1280 wide, 960 becomes 640. An unset viewport size is replaced by the movie's, which
// leaves the point unchanged.
bool GFxMovieRoot::ToStage(float viewportX, float viewportY, float& stageX, float& stageY) const
{
    GFxMovieData const& data = mDef->GetData();
    float const width = mViewport.Width > 0 ? static_cast<float>(mViewport.Width) : static_cast<float>(data.width);
    float const height = mViewport.Height > 0 ? static_cast<float>(mViewport.Height) : static_cast<float>(data.height);
    stageX = viewportX * static_cast<float>(data.width) / width;
    stageY = viewportY * static_cast<float>(data.height) / height;
    return true;
}

// Tells whether the point lies in the box of any visible element that is not a clip; clips count
// only through their children. Alpha plays no part, so a fully transparent element is still hit.
bool GFxMovieRoot::HitShape(std::vector<Node> const& nodes, GMatrix2D const& parent, float x, float y) const
{
    for (Node const& node : nodes)
    {
        if (!node.visible)
        {
            continue;
        }
        GFxMovieElement const& element = *node.element;
        GMatrix2D const matrix = parent.Prepend(PlacementOf(node));
        if (element.kind == GFxMovieElement::Kind_Clip)
        {
            if (HitShape(node.children, matrix, x, y))
            {
                return true;
            }
            continue;
        }
        GMatrix2D inverse;
        float localX = x;
        float localY = y;
        // A matrix without an inverse, as with a scale of 0, covers no area, so the element is not
        // hit.
        if (matrix.Invert(inverse))
        {
            inverse.Transform(localX, localY);
            if (GRectF{0.0f, 0.0f, element.width, element.height}.Contains(localX, localY))
            {
                return true;
            }
        }
    }
    return false;
}

bool GFxMovieRoot::HitTest(float x, float y, HitTestType)
{
    float stageX;
    float stageY;
    ToStage(x, y, stageX, stageY);
    return HitShape(mNodes, GMatrix2D(), stageX, stageY);
}

// Finds the button under the point. The search does not stop at the first hit, because Draw paints
// later nodes over earlier ones and the last match is therefore the topmost. Other elements lying
// over a button do not block it.
GFxMovieRoot::Node* GFxMovieRoot::HitButton(std::vector<Node>& nodes, GMatrix2D const& parent, float x, float y)
{
    Node* hit = nullptr;
    for (Node& node : nodes)
    {
        if (!node.visible)
        {
            continue;
        }
        GFxMovieElement const& element = *node.element;
        GMatrix2D const matrix = parent.Prepend(PlacementOf(node));
        if (element.kind == GFxMovieElement::Kind_Clip)
        {
            if (Node* const inner = HitButton(node.children, matrix, x, y))
            {
                hit = inner;
            }
            continue;
        }
        GMatrix2D inverse;
        float localX = x;
        float localY = y;
        if (element.kind == GFxMovieElement::Kind_Button && matrix.Invert(inverse))
        {
            inverse.Transform(localX, localY);
            if (GRectF{0.0f, 0.0f, element.width, element.height}.Contains(localX, localY))
            {
                hit = &node;
            }
        }
    }
    return hit;
}

void GFxMovieRoot::ClearHover(std::vector<Node>& nodes)
{
    for (Node& node : nodes)
    {
        node.hover = false;
        ClearHover(node.children);
    }
}

// Updates followers and hover for a cursor without running any function, so it needs neither a new
// budget nor a flush.
void GFxMovieRoot::NotifyMouseState(float x, float y, unsigned, unsigned mouseIndex)
{
    if (mouseIndex >= mMouseCursorCount)
    {
        return;
    }
    float stageX;
    float stageY;
    ToStage(x - static_cast<float>(mViewport.Left), y - static_cast<float>(mViewport.Top), stageX, stageY);
    MoveFollowers(mouseIndex, stageX, stageY);
    ClearHover(mNodes);
    if (Node* const over = HitButton(mNodes, GMatrix2D(), stageX, stageY))
    {
        over->hover = true;
    }
}

// Handles moves, presses and releases of one cursor. A press is remembered in mPressed for each
// cursor, and a click counts only when the release finds the same button.
void GFxMovieRoot::HandleMouse(GFxMouseEvent const& event)
{
    if (event.MouseIndex >= mMouseCursorCount)
    {
        return;
    }
    float stageX;
    float stageY;
    ToStage(event.x - static_cast<float>(mViewport.Left), event.y - static_cast<float>(mViewport.Top), stageX,
            stageY);
    Node* const over = HitButton(mNodes, GMatrix2D(), stageX, stageY);
    Node*& pressed = mPressed[event.MouseIndex];
    if (event.Type == GFxEvent::MouseMove)
    {
        MoveFollowers(event.MouseIndex, stageX, stageY);
        ClearHover(mNodes);
        if (over != nullptr)
        {
            over->hover = true;
        }
        return;
    }
    // Only button 0 presses and releases; the other mouse buttons do nothing here.
    if (event.Button != 0)
    {
        return;
    }
    if (event.Type == GFxEvent::MouseDown && over != nullptr)
    {
        pressed = over;
        over->down = true;
        if (!over->element->onPress.empty())
        {
            std::vector<GFxValue> const args = over->buttonArgs;
            // Nodes may have moved when this returns, so over must not be used afterwards. The
            // function's name lies in the element data and not in the node, so it stays valid
            // during the call.
            RunFunction(over->element->onPress, Frame{args.data(), static_cast<unsigned>(args.size())}, 0, nullptr);
        }
    }
    else if (event.Type == GFxEvent::MouseUp && pressed != nullptr)
    {
        Node* const released = pressed;
        pressed = nullptr;
        released->down = false;
        // Releasing elsewhere cancels the click: the button comes up, but its function does not
        // run.
        if (released == over && !released->element->onRelease.empty())
        {
            // A copy: the function may clone elements, which moves the nodes.
            std::vector<GFxValue> const args = released->buttonArgs;
            RunFunction(released->element->onRelease, Frame{args.data(), static_cast<unsigned>(args.size())}, 0,
                        nullptr);
        }
    }
}

// The event's type decides the cast, so move, down and up events must really be GFxMouseEvent
// objects. Char events are reported as handled although nothing is done with them.
GFxMovieView::HandleEventResult GFxMovieRoot::HandleEvent(GFxEvent const& event)
{
    BeginCall();
    switch (event.Type)
    {
    case GFxEvent::MouseMove:
    case GFxEvent::MouseDown:
    case GFxEvent::MouseUp:
        HandleMouse(static_cast<GFxMouseEvent const&>(event));
        break;
    case GFxEvent::SetFocus:
    case GFxEvent::KillFocus:
        mFocused = event.Type == GFxEvent::SetFocus;
        break;
    case GFxEvent::Char:
        break;
    default:
        return HE_NotHandled;
    }
    FlushTexts();
    return HE_Handled;
}

// Draws a rectangle from the origin as two triangles, using the matrix and fill already set by
// Draw.
void GFxMovieRoot::DrawQuad(GRenderer& renderer, float width, float height)
{
    // Vertices are 16-bit, so sizes lose their fraction. The clamp comes before the cast because
    // converting a float outside the range is undefined.
    auto const w = static_cast<std::int16_t>(std::clamp(width, -32768.0f, 32767.0f));
    auto const h = static_cast<std::int16_t>(std::clamp(height, -32768.0f, 32767.0f));
    std::int16_t const quad[8] = {0, 0, w, 0, w, h, 0, h};
    // The vertices are copied to a member so that the pointer given to the renderer outlives this
    // function.
    std::copy(std::begin(quad), std::end(quad), mQuad);
    renderer.SetVertexData(mQuad, 4, GRenderer::Vertex_XY16i);
    renderer.SetIndexData(mQuadIndices, 6, GRenderer::Index_16);
    renderer.DrawIndexedTriList(0, 0, 4, 0, 2);
}

// Paints in list order, so later siblings cover earlier ones, and a hidden clip hides everything
// below it. Alpha multiplies on the way down: a child at 0.5 in a clip at 0.5 is drawn at 0.25.
void GFxMovieRoot::Draw(GRenderer& renderer, std::vector<Node> const& nodes, GMatrix2D const& parent, float alpha)
{
    for (Node const& node : nodes)
    {
        if (!node.visible)
        {
            continue;
        }
        GFxMovieElement const& element = *node.element;
        GMatrix2D const matrix = parent.Prepend(PlacementOf(node));
        float const nodeAlpha = alpha * node.alpha;
        if (element.kind == GFxMovieElement::Kind_Clip)
        {
            Draw(renderer, node.children, matrix, nodeAlpha);
            continue;
        }
        GRenderer::Cxform cxform;
        // The alpha multiplier; it fades the element as a whole, on top of the colour set for it.
        cxform.M[3][0] = nodeAlpha;
        renderer.SetMatrix(matrix);
        renderer.SetCxform(cxform);
        renderer.LineStyleDisable();
        switch (element.kind)
        {
        case GFxMovieElement::Kind_Rect:
            renderer.FillStyleColor(element.color);
            DrawQuad(renderer, element.width, element.height);
            break;
        case GFxMovieElement::Kind_Button:
            renderer.FillStyleColor(node.down ? element.downColor : node.hover ? element.overColor : element.color);
            DrawQuad(renderer, element.width, element.height);
            break;
        case GFxMovieElement::Kind_Bitmap:
            if (GImageInfoBase* const image = node.imageReplaced
                                                  ? node.image.GetPtr()
                                                  : mDef->GetBitmapImage(static_cast<unsigned>(node.bitmapIndex)))
            {
                // The whole image stretched over the element, as one bitmap quad.
                if (GTexture const* const texture = image->GetTexture(&renderer))
                {
                    GRenderer::BitmapDesc quad;
                    quad.Coords = {0.0f, 0.0f, element.width, element.height};
                    quad.TextureCoords = {0.0f, 0.0f, 1.0f, 1.0f};
                    renderer.DrawBitmaps(&quad, 1, 0, 1, texture, matrix);
                }
            }
            break;
        case GFxMovieElement::Kind_Text:
            DrawText(renderer, node, matrix);
            break;
        default:
            break;
        }
    }
}

// Looks up one UTF-16 unit. A missing character is reported once and replaced by the font's box,
// which may be null, so DrawText tests for that.
GFxGlyphFont::Glyph const* GFxMovieRoot::GlyphOf(GFxGlyphFont const& font, char16_t code)
{
    if (GFxGlyphFont::Glyph const* glyph = font.Find(static_cast<std::uint16_t>(code)))
    {
        return glyph;
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    ReportOnce("The text font has no glyph for %s; its missing-glyph box is drawn.\n", name);
    return font.MissingGlyph();
}

// Breaks the text into mTextLines, filling each line as far as it goes. Spaces and newlines end a
// word; a newline always starts a line, so "a" followed by a newline gives two lines, the second
// empty.
void GFxMovieRoot::LayOutLines(GFxGlyphFont const& font, GFxMovieElement const& element, std::u16string const& text,
                               float scale)
{
    // The lines are cleared and refilled rather than made anew, so unchanged text takes no memory.
    mLineCount = 0;
    std::u16string* line = &NextLine();
    float lineWidth = 0.0f;
    std::size_t start = 0;
    // The end itself is included so that the empty piece after a final space or newline is handled
    // too.
    while (start <= text.size())
    {
        std::size_t end = text.find_first_of(u" \n", start);
        end = end == std::u16string::npos ? text.size() : end;
        std::u16string_view const word(text.data() + start, end - start);
        float wordWidth = 0.0f;
        for (char16_t c : word)
        {
            wordWidth += font.AdvanceOf(c) * scale;
        }
        GFxGlyphFont::Glyph const* const space = font.Find(u' ');
        float const spaceWidth = (space != nullptr ? space->advance : 0) * scale;
        // With a width of 100, a line of 70, a space of 5 and a word of 30 make 105, so the word
        // starts a new line and the space is dropped. A word too wide for any line is not split;
        // it overflows on its own line.
        if (element.wrap && !line->empty() && lineWidth + spaceWidth + wordWidth > element.width)
        {
            line = &NextLine();
            line->assign(word);
            lineWidth = wordWidth;
        }
        else
        {
            // The second test keeps spaces at the start of a line, where the line is still empty.
            if (!line->empty() || (start > 0 && text[start - 1] == u' '))
            {
                *line += u' ';
                lineWidth += spaceWidth;
            }
            line->append(word);
            lineWidth += wordWidth;
        }
        if (end < text.size() && text[end] == u'\n')
        {
            line = &NextLine();
            lineWidth = 0.0f;
        }
        start = end + 1;
    }
}

// Hands out the next line, emptied. Only the first mLineCount entries belong to the current text;
// later ones are left from longer texts. Adding an entry can move the others, so a reference is
// good only until the next call.
std::u16string& GFxMovieRoot::NextLine()
{
    if (mLineCount == mTextLines.size())
    {
        mTextLines.emplace_back();
    }
    std::u16string& line = mTextLines[mLineCount++];
    line.clear();
    return line;
}

void GFxMovieRoot::DrawText(GRenderer& renderer, Node const& node, GMatrix2D const& matrix)
{
    GFxMovieElement const& element = *node.element;
    auto const* const fonts = mStates.Get<GFxFontLib>(GFxState::State_FontLib);
    GFxGlyphFont* const font = fonts != nullptr ? fonts->GetGlyphFont(element.font) : nullptr;
    if (font == nullptr || node.text.empty() || element.fontSize <= 0.0f)
    {
        return;
    }
    GTexture* const texture = font->GetTexture(&renderer);
    if (texture == nullptr)
    {
        return;
    }
    // Glyph measures are in the font's pixels: a size of 24 from a font made at 48 gives 0.5.
    float const scale = element.fontSize / static_cast<float>(font->PixelSize);
    LayOutLines(*font, element, node.text, scale);
    mGlyphQuads.clear();
    auto const atlasWidth = static_cast<float>(font->AtlasWidth);
    auto const atlasHeight = static_cast<float>(font->AtlasHeight);
    // The first baseline lies one ascent below the element's top edge, so the letters hang from
    // that edge.
    float baseline = static_cast<float>(font->Ascent) * scale;
    for (std::size_t index = 0; index < mLineCount; ++index)
    {
        std::u16string const& line = mTextLines[index];
        float lineWidth = 0.0f;
        for (char16_t c : line)
        {
            lineWidth += font->AdvanceOf(c) * scale;
        }
        // In an element 200 wide, a line of 120 starts at 40 when centred and at 80 when aligned
        // right. A line wider than the element starts left of it in both cases.
        float pen = element.align == GFxMovieElement::Align_Center ? (element.width - lineWidth) / 2.0f
                    : element.align == GFxMovieElement::Align_Right ? element.width - lineWidth
                                                                    : 0.0f;
        for (char16_t c : line)
        {
            GFxGlyphFont::Glyph const* const g = GlyphOf(*font, c);
            if (g == nullptr)
            {
                continue;
            }
            // Glyphs without area, such as a space, need no quad but still move the pen.
            if (g->width != 0 && g->height != 0)
            {
                GRenderer::BitmapDesc quad;
                quad.Coords.Left = pen + g->left * scale;
                // y grows downwards, so the glyph's height above the baseline is subtracted.
                quad.Coords.Top = baseline - g->top * scale;
                quad.Coords.Right = quad.Coords.Left + g->width * scale;
                quad.Coords.Bottom = quad.Coords.Top + g->height * scale;
                quad.TextureCoords = {g->x / atlasWidth, g->y / atlasHeight, (g->x + g->width) / atlasWidth,
                                      (g->y + g->height) / atlasHeight};
                quad.Color = element.color;
                mGlyphQuads.push_back(quad);
            }
            pen += g->advance * scale;
        }
        baseline += static_cast<float>(font->LineHeight) * scale;
    }
    if (!mGlyphQuads.empty())
    {
        auto const count = static_cast<int>(mGlyphQuads.size());
        // All glyphs share one atlas texture, so the whole text goes out in a single call.
        renderer.DrawBitmaps(mGlyphQuads.data(), count, 0, count, texture, matrix);
    }
}

// Draws the current state and does nothing without a renderer. The flush catches texts changed
// since the last entry, for instance by a restart.
void GFxMovieRoot::Display()
{
    auto* const config = mStates.Get<GFxRenderConfig>(GFxState::State_RenderConfig);
    GRenderer* const renderer = config != nullptr ? config->GetRenderer() : nullptr;
    if (renderer == nullptr)
    {
        return;
    }
    FlushTexts();
    GFxMovieData const& data = mDef->GetData();
    // Adding 0.5 rounds to the nearest: 0.5 gives 128. Shifted to the top byte this makes a
    // background of 0x80000000, with the colour bytes zero.
    auto const alphaByte = static_cast<GColor>(std::clamp(mBackgroundAlpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    renderer->BeginDisplay(alphaByte << 24, mViewport, 0.0f, static_cast<float>(data.width), 0.0f,
                           static_cast<float>(data.height));
    Draw(*renderer, mNodes, GMatrix2D(), 1.0f);
    renderer->EndDisplay();
}

GFxLog* GFxMovieRoot::Log() const
{
    return mStates.Get<GFxLog>(GFxState::State_Log);
}

// Goes to the log the host has set among the states, or to stderr when there is none.
void GFxMovieRoot::Report(char const* format, std::string const& name)
{
    if (GFxLog* const log = Log())
    {
        log->LogMessageByType(GFxLog::Log_ScriptError, format, name.c_str());
    }
    else
    {
        std::fprintf(stderr, format, name.c_str());
    }
}

// Keeps a fault that recurs in every frame from flooding the log. The key joins message and name,
// so the same name is still reported for a different message.
void GFxMovieRoot::ReportOnce(char const* format, std::string const& name)
{
    std::string const key = std::string(format) + '\n' + name;
    if (std::find(mReported.begin(), mReported.end(), key) != mReported.end())
    {
        return;
    }
    mReported.push_back(key);
    Report(format, name);
}
