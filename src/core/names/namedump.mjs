// Writes the person names of every faker locale (first and last names with their groups, and
// the locale's script) as one JSON file for namegen.py: namedump.mjs OUTPUT.json
import { writeFileSync } from 'node:fs';
import { allLocales } from '@faker-js/faker';

const out = {};
for (const [locale, definition] of Object.entries(allLocales)) {
    const person = definition.person ?? {};
    out[locale] = {
        script: definition.metadata?.script ?? null,
        first_name: person.first_name ?? null,
        last_name: person.last_name ?? null,
    };
}
writeFileSync(process.argv[2], JSON.stringify(out, null, 1));
