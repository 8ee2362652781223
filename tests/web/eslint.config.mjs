// The JavaScript checks of scripts/lint: ESLint's recommended rules (faults, not
// style) over the page's scripts, its inline <script> blocks included, and the
// browser test. The page's code runs in a browser (a service worker too), the test
// in Node; both globals are known, so only a name defined nowhere is a finding.
import js from "@eslint/js";
import globals from "globals";

// The inline scripts of an HTML page as JavaScript of their own, each finding moved
// back to the page's line; the markup around them (and emscripten's {{{ SCRIPT }}}
// placeholder) is not JavaScript and is left out.
const inlineScripts = {
  preprocess(text) {
    const blocks = [];
    const re = /<script(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/g;
    for (let m; (m = re.exec(text)); ) {
      const start = m.index + m[0].indexOf(">") + 1;
      const line = text.slice(0, start).split("\n").length - 1;
      blocks.push({ text: m[1], filename: `${blocks.length}.js`, line });
    }
    inlineScripts.lines = blocks.map((b) => b.line);
    return blocks.map(({ text, filename }) => ({ text, filename }));
  },
  postprocess(messages) {
    return messages.flatMap((found, i) =>
      found.map((m) => ({ ...m, line: m.line + inlineScripts.lines[i], endLine: m.endLine && m.endLine + inlineScripts.lines[i] })),
    );
  },
  supportsAutofix: false,
};

// A file the build fills in (sw.js: @BUILD@, @FILES@) is checked with each blank
// standing for a value, on the same lines.
const buildTemplate = {
  preprocess: (text) => [text.replace(/@[A-Z_]+@/g, "null")],
  postprocess: (messages) => messages[0],
  supportsAutofix: false,
};

export default [
  js.configs.recommended,
  {
    files: ["web/**/*.html"],
    plugins: { page: { processors: { inline: inlineScripts, template: buildTemplate } } },
    processor: "page/inline",
  },
  {
    files: ["web/**/*.js"],
    plugins: { page: { processors: { inline: inlineScripts, template: buildTemplate } } },
    processor: "page/template",
  },
  {
    files: ["web/**/*.js", "web/**/*.html/*.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "script",
      // Module: the program's own object, which emscripten's loader reads from the page.
      globals: { ...globals.browser, ...globals.serviceworker, Module: "writable" },
    },
  },
  {
    files: ["tests/web/**/*.mjs", "tests/web/**/*.js"],
    // Functions handed to the page (page.evaluate) run in the browser.
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: { ...globals.node, ...globals.browser, Module: "readonly" },
    },
  },
  {
    // A caught error that is not looked at is a choice, not a fault.
    rules: { "no-unused-vars": ["error", { caughtErrors: "none" }] },
  },
];
