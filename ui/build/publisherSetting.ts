// The publisher's addresses (video channel, web site) come from the build
// environment, so no address is ever invented in the source. Unset means the
// document shows the texts without links.
import type { PublisherLinks } from '../src/publisher/publisherLinks';

const VARIABLES = {
  videoChannelUrl: 'VUO_VIDEO_CHANNEL_URL',
  videoPlatform: 'VUO_VIDEO_PLATFORM',
  websiteUrl: 'VUO_WEBSITE_URL',
} as const;

function readUrl(env: NodeJS.ProcessEnv, name: string): string | null {
  const value = env[name]?.trim();
  if (!value) return null;
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    throw new Error(`${name} is not an address: ${value}`);
  }
  // Only web addresses: anything else would open nothing or run script.
  if (url.protocol !== 'https:' && url.protocol !== 'http:') {
    throw new Error(`${name} must be an http(s) address: ${value}`);
  }
  return url.href;
}

export function publisherFromEnv(env: NodeJS.ProcessEnv): PublisherLinks {
  return {
    videoChannelUrl: readUrl(env, VARIABLES.videoChannelUrl),
    videoPlatform: env[VARIABLES.videoPlatform]?.trim() ?? '',
    websiteUrl: readUrl(env, VARIABLES.websiteUrl),
  };
}
