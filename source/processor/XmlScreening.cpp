#include "XmlScreening.h"

#include <cstring>

namespace
{
    using juce::CharacterFunctions;
    using juce::CharPointer_ASCII;
    using juce::juce_wchar;

    /** Follows juce::XmlDocument (JUCE 7) step by step over the same characters,
        keeping only what decides how deep its recursive reader goes: the number
        of elements whose content it is reading. Where the parser reads past an
        element's end tag, skips a comment or swallows markup into an attribute
        value or an entity, so does the walk; a simpler count can be led astray
        by such text into passing markup that nests thousands deep. */
    class ParserWalk
    {
    public:
        ParserWalk (const juce::String& text, int maxDepthAllowed)
            : input (text.getCharPointer()), maxDepth (maxDepthAllowed) {}

        bool nestsTooDeep()
        {
            // The document: header, declarations, then the outer element.
            skipNextWhiteSpace();

            if (CharacterFunctions::compareUpTo (input, CharPointer_ASCII ("<?xml"), 5) == 0)
            {
                const auto headerEnd = CharacterFunctions::find (input, CharPointer_ASCII ("?>"));

                if (headerEnd.isEmpty())
                    return false;   // the parser gives up before any element

                input = headerEnd + 2;
                skipNextWhiteSpace();
            }

            // Declared entities may expand to markup; callers refuse these documents anyway.
            if (CharacterFunctions::compareUpTo (input, CharPointer_ASCII ("<!DOCTYPE"), 9) == 0)
                return true;

            if (startElement() != Element::entered)
                return unsafe;

            for (int depth = 1; depth > 0 && ! unsafe;)
            {
                if (depth > maxDepth)
                    return true;

                const auto stepStart = input;

                switch (contentStep())
                {
                    case Step::carryOn:
                        // The same step from the same place again: the parser would loop
                        // for ever (a processing instruction followed by text does this).
                        if (input == stepStart && ! outOfData)
                            return true;

                        break;

                    case Step::leaveElement: --depth; break;
                    case Step::enterElement: ++depth; break;
                }
            }

            return unsafe;
        }

    private:
        enum class Element { none, closed, entered };   // no element; one without content read; one whose content follows
        enum class Step { carryOn, leaveElement, enterElement };

        juce::String::CharPointerType input;
        const int maxDepth;
        bool outOfData = false;   // sticky, as in the parser: every open element then ends
        bool unsafe = false;      // the parser would do something the walk does not follow

        static bool isIdentifierChar (juce_wchar c) noexcept
        {
            static const juce::uint32 legalChars[] = { 0, 0x7ff6000, 0x87fffffe, 0x7fffffe, 0 };

            if ((juce::uint32) c < (juce::uint32) juce::numElementsInArray (legalChars) * 32)
                return (legalChars[c >> 5] & (juce::uint32) (1 << (c & 31))) != 0;

            return CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
        }

        static juce::String::CharPointerType findEndOfToken (juce::String::CharPointerType p) noexcept
        {
            while (isIdentifierChar (*p))
                ++p;

            return p;
        }

        juce_wchar readNextChar() noexcept
        {
            const auto c = input.getAndAdvance();

            if (c == 0)
            {
                outOfData = true;
                --input;
            }

            return c;
        }

        bool startsComment() const noexcept
        {
            return input[1] == '!' && input[2] == '-' && input[3] == '-';
        }

        /** Steps over an opening of openingLength characters and on past the
            closing text; without a closing the text has run out. */
        bool skipPast (int openingLength, const char* closing)
        {
            input += openingLength;
            const auto closingAt = input.indexOf (CharPointer_ASCII (closing));

            if (closingAt < 0)
            {
                outOfData = true;
                return false;
            }

            input += closingAt + (int) std::strlen (closing);
            return true;
        }

        /** White space, comments and processing instructions. */
        void skipNextWhiteSpace()
        {
            for (;;)
            {
                input.incrementToEndOfWhitespace();

                if (input.isEmpty())
                {
                    outOfData = true;
                    return;
                }

                if (*input == '<')
                {
                    if (startsComment())
                    {
                        if (! skipPast (4, "-->"))
                            return;

                        continue;
                    }

                    if (input[1] == '?')
                    {
                        if (! skipPast (2, "?>"))
                            return;

                        continue;
                    }
                }

                return;
            }
        }

        /** An entity after its '&'. Returns true when the parser would read the
            entity's text as elements (an unknown entity whose name starts with '<'). */
        bool readEntity()
        {
            ++input;

            for (auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                const auto length = (int) std::strlen (named);

                if (input.compareIgnoreCaseUpTo (CharPointer_ASCII (named), length) == 0)
                {
                    input += length;
                    return false;
                }
            }

            if (*input == '#')
            {
                ++input;

                if (*input == 'x' || *input == 'X')
                {
                    ++input;

                    for (int numChars = 0; input[0] != ';'; ++input)
                        if (CharacterFunctions::getHexDigitValue (input[0]) < 0 || ++numChars > 8)
                            break;

                    // The parser steps over the character that ended the digits, even the text's end.
                    if (input.isEmpty())
                        unsafe = true;
                    else
                        ++input;
                }
                else if (input[0] >= '0' && input[0] <= '9')
                {
                    // Up to 12 characters of any kind are taken as digits.
                    for (int numChars = 0;; ++input)
                    {
                        const auto c = input[0];

                        if (c == 0)
                            return false;

                        if (c == ';' || ++numChars > 12)
                            break;
                    }

                    ++input;
                }

                return false;
            }

            const auto closingSemiColon = input.indexOf ((juce_wchar) ';');

            if (closingSemiColon < 0)
            {
                outOfData = true;
                return false;
            }

            const bool readsAsElements = *input == '<' && closingSemiColon > 1;
            input += closingSemiColon + 1;
            return readsAsElements;
        }

        void readQuotedString()
        {
            const auto quote = readNextChar();

            while (! outOfData)
            {
                const auto c = readNextChar();

                if (c == quote)
                    return;

                --input;

                if (c == '&')
                {
                    readEntity();
                    continue;
                }

                for (;;)
                {
                    const auto character = *input;

                    if (character == quote)
                    {
                        ++input;
                        return;
                    }

                    if (character == '&')
                        break;

                    if (character == 0)
                    {
                        outOfData = true;
                        break;
                    }

                    ++input;
                }
            }
        }

        /** A start tag with its attributes, as the parser reads one. */
        Element startElement()
        {
            skipNextWhiteSpace();

            if (outOfData || *input != '<')
                return Element::none;

            ++input;
            auto endOfToken = findEndOfToken (input);

            if (endOfToken == input)
            {
                skipNextWhiteSpace();
                endOfToken = findEndOfToken (input);

                if (endOfToken == input)
                    return Element::none;
            }

            input = endOfToken;

            for (;;)
            {
                skipNextWhiteSpace();
                const auto c = *input;

                if (c == '/' && input[1] == '>')
                {
                    input += 2;
                    return Element::closed;
                }

                if (c == '>')
                {
                    ++input;
                    return Element::entered;
                }

                // Anything but name="value" or name='value' ends the tag where it stands.
                if (! isIdentifierChar (c))
                    return Element::closed;

                input = findEndOfToken (input);
                skipNextWhiteSpace();

                if (readNextChar() != '=')
                    return Element::closed;

                skipNextWhiteSpace();

                if (*input != '"' && *input != '\'')
                    return Element::closed;

                readQuotedString();
            }
        }

        /** One turn of the parser's loop over an element's content. */
        Step contentStep()
        {
            const auto preWhitespaceInput = input;
            skipNextWhiteSpace();

            if (outOfData)
                return Step::leaveElement;

            if (*input == '<')
            {
                if (input[1] == '/')
                {
                    const auto closeTag = input.indexOf ((juce_wchar) '>');

                    if (closeTag >= 0)
                        input += closeTag + 1;

                    return Step::leaveElement;
                }

                if (input[1] == '!' && CharacterFunctions::compareUpTo (input + 2, CharPointer_ASCII ("[CDATA["), 7) == 0)
                {
                    input += 9;

                    for (;; ++input)
                    {
                        if (*input == 0)
                        {
                            outOfData = true;
                            break;
                        }

                        if (*input == ']' && input[1] == ']' && input[2] == '>')
                        {
                            input += 3;
                            break;
                        }
                    }

                    return Step::carryOn;
                }

                switch (startElement())
                {
                    case Element::none:    return Step::leaveElement;
                    case Element::closed:  return Step::carryOn;
                    case Element::entered: return Step::enterElement;
                }
            }

            input = preWhitespaceInput;
            return textBlock();
        }

        /** Text up to the next tag (comments inside it are skipped). */
        Step textBlock()
        {
            for (;;)
            {
                const auto c = *input;

                if (c == '<')
                {
                    if (! startsComment())
                        return Step::carryOn;

                    if (! skipPast (4, "-->"))
                        return Step::leaveElement;

                    continue;
                }

                if (c == 0)
                {
                    outOfData = true;
                    return Step::leaveElement;
                }

                if (c == '&')
                {
                    if (readEntity())
                    {
                        unsafe = true;
                        return Step::leaveElement;
                    }

                    continue;
                }

                for (;; ++input)
                {
                    auto nextChar = *input;

                    if (nextChar == '\r')
                    {
                        nextChar = '\n';

                        if (input[1] == '\n')
                            continue;
                    }

                    if (nextChar == '<' || nextChar == '&')
                        break;

                    if (nextChar == 0)
                    {
                        outOfData = true;
                        return Step::leaveElement;
                    }
                }
            }
        }
    };
}

bool XmlScreening::containsUnsupportedDeclaration (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

bool XmlScreening::nestsDeeperThan (const juce::String& text, int maxDepth)
{
    return ParserWalk (text, maxDepth).nestsTooDeep();
}
