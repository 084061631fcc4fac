// The browser's Intl and regular expressions behind the culture service (intl_culture.cpp). Texts
// cross as UTF-8; a text handed back is allocated with malloc and freed by the caller.
mergeInto(LibraryManager.library, {
  $brelmoCulture: {
    text: function(value) {
      var size = lengthBytesUTF8(value) + 1;
      var pointer = _malloc(size);
      stringToUTF8(value, pointer, size);
      return pointer;
    },
    // The tag, or the root culture when the browser does not take it.
    locale: function(tagPointer) {
      var tag = UTF8ToString(tagPointer);
      try {
        return Intl.getCanonicalLocales(tag)[0] || 'und';
      } catch (e) {
        return 'und';
      }
    },
    date: function(seconds) { return new Date(seconds * 1000); },
    // ICU's \w (any Unicode word character) in JavaScript's Unicode mode, where \w is ASCII only.
    pattern: function(source) {
      var word = '\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200C\\u200D';
      var out = '';
      var inClass = false;
      for (var i = 0; i < source.length; ++i) {
        var c = source[i];
        if (c === '\\' && i + 1 < source.length) {
          var next = source[i + 1];
          out += next === 'w' ? (inClass ? word : '[' + word + ']') : c + next;
          ++i;
          continue;
        }
        if (c === '[') inClass = true;
        if (c === ']') inClass = false;
        out += c;
      }
      return out;
    },
    patterns: {},
    pluralRules: {},
  },

  brelmo_culture_default__deps: ['$brelmoCulture'],
  brelmo_culture_default: function() {
    var languages = typeof navigator !== 'undefined' && navigator.languages && navigator.languages.length
        ? navigator.languages : [Intl.DateTimeFormat().resolvedOptions().locale];
    return brelmoCulture.text(languages[0] || 'en');
  },

  brelmo_culture_lower__deps: ['$brelmoCulture'],
  brelmo_culture_lower: function(text, tag) {
    return brelmoCulture.text(UTF8ToString(text).toLocaleLowerCase(brelmoCulture.locale(tag)));
  },

  brelmo_culture_upper__deps: ['$brelmoCulture'],
  brelmo_culture_upper: function(text, tag) {
    return brelmoCulture.text(UTF8ToString(text).toLocaleUpperCase(brelmoCulture.locale(tag)));
  },

  brelmo_culture_number__deps: ['$brelmoCulture'],
  brelmo_culture_number: function(value, minFraction, maxFraction, maxSignificant, grouping, tag) {
    var options = {useGrouping: grouping ? 'always' : false, numberingSystem: 'latn'};
    if (maxSignificant > 0) {
      options.maximumSignificantDigits = maxSignificant;
    } else {
      options.minimumFractionDigits = minFraction;
      options.maximumFractionDigits = maxFraction;
    }
    return brelmoCulture.text(new Intl.NumberFormat(brelmoCulture.locale(tag), options).format(value));
  },

  // 1 and the number in *out when the whole text (blanks around it allowed) is a number written in
  // the culture: its minus sign, digits grouped by its separator or not, its decimal separator.
  brelmo_culture_parse__deps: ['$brelmoCulture'],
  brelmo_culture_parse: function(text, tag, out) {
    var parts = new Intl.NumberFormat(brelmoCulture.locale(tag), {useGrouping: true, numberingSystem: 'latn'})
        .formatToParts(-12345.5);
    var symbol = function(type, fallback) {
      var found = parts.find(function(part) { return part.type === type; });
      return found ? found.value : fallback;
    };
    var escape = function(s) { return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'); };
    var group = symbol('group', ',');
    var decimal = symbol('decimal', '.');
    var minus = symbol('minusSign', '-');
    // Grouping by a space accepts any space, as people type them.
    var groupPattern = /\s/u.test(group) ? '[\\s\\u00A0\\u202F]' : escape(group);
    var number = new RegExp('^(' + escape(minus) + '|-)?(\\d+(?:' + groupPattern + '\\d+)*)?(?:' + escape(decimal) +
                            '(\\d+))?$', 'u');
    var match = number.exec(UTF8ToString(text).trim());
    if (!match || (match[2] === undefined && match[3] === undefined)) return 0;
    var digits = (match[2] || '0').replace(new RegExp(groupPattern, 'gu'), '') + '.' + (match[3] || '0');
    HEAPF64[out >> 3] = (match[1] ? -1 : 1) * parseFloat(digits);
    return 1;
  },

  // Date separator, time separator, AM and PM, joined by U+001F.
  brelmo_culture_symbols__deps: ['$brelmoCulture'],
  brelmo_culture_symbols: function(tag) {
    var locale = brelmoCulture.locale(tag);
    var sample = brelmoCulture.date(Date.UTC(2024, 2, 5, 19, 8, 9) / 1000);
    var separator = function(options, fallback) {
      var parts = new Intl.DateTimeFormat(locale, Object.assign({timeZone: 'UTC'}, options)).formatToParts(sample);
      for (var i = 1; i + 1 < parts.length; ++i) {
        if (parts[i].type === 'literal' && parts[i - 1].type !== 'literal') return parts[i].value;
      }
      return fallback;
    };
    var period = function(hour, fallback) {
      var parts = new Intl.DateTimeFormat(locale, {hour: 'numeric', hour12: true, timeZone: 'UTC'})
          .formatToParts(new Date(Date.UTC(2024, 2, 5, hour)));
      var found = parts.find(function(part) { return part.type === 'dayPeriod'; });
      return found ? found.value : fallback;
    };
    return brelmoCulture.text([separator({dateStyle: 'short'}, '/'), separator({timeStyle: 'short'}, ':'),
                               period(1, 'AM'), period(13, 'PM')].join('\x1f'));
  },

  // 0 full date, 1 medium time, 2 the month's name, 3 the weekday's name (as written in a date).
  brelmo_culture_date__deps: ['$brelmoCulture'],
  brelmo_culture_date: function(seconds, what, tag) {
    var locale = brelmoCulture.locale(tag);
    var date = brelmoCulture.date(seconds);
    var format = function(options) {
      return new Intl.DateTimeFormat(locale, Object.assign({timeZone: 'UTC'}, options));
    };
    var part = function(options, type) {
      var found = format(options).formatToParts(date).find(function(p) { return p.type === type; });
      return found ? found.value : '';
    };
    var text = what === 0 ? format({dateStyle: 'full'}).format(date)
             : what === 1 ? format({timeStyle: 'medium'}).format(date)
             : what === 2 ? part({day: 'numeric', month: 'long'}, 'month')
             : part({weekday: 'long', day: 'numeric', month: 'long'}, 'weekday');
    return brelmoCulture.text(text);
  },

  // The zone's wall clock at the instant, less the instant, in minutes; 0 for a zone Intl does not know.
  brelmo_culture_zone_offset: function(seconds, zone) {
    var parts;
    try {
      parts = new Intl.DateTimeFormat('en-US', {timeZone: UTF8ToString(zone), hourCycle: 'h23', year: 'numeric',
          month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric'}).formatToParts(new Date(seconds * 1000));
    } catch (e) {
      return 0;
    }
    var field = function(type) { return Number(parts.find(function(p) { return p.type === type; }).value); };
    var wall = Date.UTC(field('year'), field('month') - 1, field('day'), field('hour'), field('minute')) / 60000;
    return Math.round(wall - Math.floor(seconds / 60));
  },

  brelmo_culture_plural__deps: ['$brelmoCulture'],
  brelmo_culture_plural: function(count, tag) {
    var locale = brelmoCulture.locale(tag);
    var rules = brelmoCulture.pluralRules[locale];
    if (rules === undefined) rules = brelmoCulture.pluralRules[locale] = new Intl.PluralRules(locale);
    return brelmoCulture.text(rules.select(count));
  },

  brelmo_culture_matches__deps: ['$brelmoCulture'],
  brelmo_culture_matches: function(pattern, text) {
    var source = UTF8ToString(pattern);
    var compiled = brelmoCulture.patterns[source];
    if (compiled === undefined) {
      try {
        compiled = new RegExp('^(?:' + brelmoCulture.pattern(source) + ')$', 'u');
      } catch (e) {
        compiled = null;
      }
      brelmoCulture.patterns[source] = compiled;
    }
    return compiled !== null && compiled.test(UTF8ToString(text)) ? 1 : 0;
  },

  brelmo_culture_word__deps: ['$brelmoCulture'],
  brelmo_culture_word: function(codePoint) {
    if (brelmoCulture.word === undefined) brelmoCulture.word = new RegExp(brelmoCulture.pattern('^\\w$'), 'u');
    return brelmoCulture.word.test(String.fromCodePoint(codePoint)) ? 1 : 0;
  },
});
